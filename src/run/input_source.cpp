/*
 * Classifies command-line arguments and front-end inputs into InputSource values and names them
 * for messages. The text field holds the path, the link, "-" or the pasted text, depending on the
 * kind.
 */
#include "run/input_source.h"

#include <filesystem>
#include <system_error>

#include "link/link_decoder.h"

namespace boardlark {

InputSource ClassifyInput(const std::string& argument) {
    using Kind = InputSource::Kind;
    if (argument == "-") return {Kind::kStandardInput, argument, {}};
    // An error from exists counts as no file, so an argument that looks like a link is then taken
    // as a link.
    std::error_code ignored;
    if (LooksLikeLink(argument) && !std::filesystem::exists(argument, ignored)) return {Kind::kLink, argument, {}};
    return {Kind::kFile, argument, {}};
}

std::vector<InputSource> ClassifyInputs(const std::vector<std::string>& arguments) {
    std::vector<InputSource> sources;
    sources.reserve(arguments.size());
    for (const std::string& argument : arguments) sources.push_back(ClassifyInput(argument));
    return sources;
}

InputSource FileInput(std::string path) { return {InputSource::Kind::kFile, std::move(path), {}}; }

InputSource PastedInput(std::string shownAs, std::string text) {
    return {InputSource::Kind::kPastedText, std::move(text), std::move(shownAs)};
}

std::string InputSource::Label() const {
    // A link longer than 60 characters is shown as its first 60 followed by "...".
    constexpr std::size_t kMostShown = 60;
    switch (kind) {
        case Kind::kStandardInput:
            return "standard input";
        case Kind::kLink:
            return text.size() > kMostShown ? text.substr(0, kMostShown) + "..." : text;
        case Kind::kPastedText:
            return shownAs;
        case Kind::kFile:
            break;
    }
    // A file is named by its path.
    return text;
}

}  // namespace boardlark
