#pragma once
// What an input is, worked out once from what the user gave: a file, a link,
// standard input or text pasted into a front end. The front ends make it where
// they read the request, and the run, its checks and the messages go by it.
#include <string>
#include <vector>

namespace boardlark {

struct InputSource {
    enum class Kind { kFile, kLink, kStandardInput, kPastedText };

    Kind kind = Kind::kFile;
    std::string text;     // the file's path, the link, "-", or the pasted text itself
    std::string shownAs;  // pasted text: how the front end names it ("the clipboard")

    // Only a file has a name to put an output beside.
    bool HasFileName() const { return kind == Kind::kFile; }
    // How messages name the input: standard input by that name, a long link cut short.
    std::string Label() const;
};

// A command-line argument: '-' is standard input; an argument that reads as a
// link is one, unless a file of that name exists ("www.club.lin").
InputSource ClassifyInput(const std::string& argument);
std::vector<InputSource> ClassifyInputs(const std::vector<std::string>& arguments);

// A file the user chose by its name (a dialog, a drop).
InputSource FileInput(std::string path);

// Text a front end was given (pasted, dropped), named in messages as shownAs.
InputSource PastedInput(std::string shownAs, std::string text);

}  // namespace boardlark
