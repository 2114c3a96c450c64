#pragma once
// One conversion: a lin file in, one output file out, and the lines to display.
#include <string>
#include <string_view>
#include <vector>

#include "app/run_options.h"
#include "base/line_source.h"
#include "base/text_io.h"
#include "writers/output_kinds.h"  // ProposeOutputName

namespace boardlark {

struct RunResult {
    std::vector<std::string> displayLines;  // the output file as read back, when asked for
    int boardsWritten = 0;                  // boards handed to the writer
};

// Where the lin of a run comes from: a file, or a text already in memory (a
// link given on the command line, the clipboard), named for messages.
struct RunInput {
    std::string name;  // the file's path, or what the text is
    bool inMemory = false;
    std::string text;  // the lin, when inMemory

    static RunInput FromFile(std::string path) { return {std::move(path), false, {}}; }
    static RunInput FromText(std::string name, std::string text) { return {std::move(name), true, std::move(text)}; }
};

// The folder part of a path, with its trailing separator ("" when there is none).
std::string FolderOf(std::string_view path);

// Runs the conversion; throws BoardlarkError (FileError, InvalidIntegerError)
// on the first failure, leaving the input untouched.
RunResult RunConversion(const std::string& inputName, const std::string& outputName,
                        const RunOptions& options);
// The same for any input; a text in memory is never taken for the output file,
// and its folder is not recorded.
RunResult RunConversion(const RunInput& input, const std::string& outputName, const RunOptions& options);

// The conversion itself: lin lines in (through the pre-pass), output text out.
// Returns the number of boards written. Throws what the pre-pass, parser and
// writers throw; output written before a failure stays written.
int ConvertLines(LineSource& input, const RunOptions& options, TextSink& output);

// Lin text in memory in, the output text out (the plain text with play merged).
int ConvertText(std::string_view lin, const RunOptions& options, TextSink& output);

// True when the writer of this output kind is available in this build.
bool IsOutputKindAvailable(int outputKind);

}  // namespace boardlark
