// The manual page and the completion say what --help says.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "docs/command_line_docs.h"

namespace boardlark {
namespace {

// Builds an argv with the program name first and --help last, runs the command line in this
// process with string streams, and returns only what went to standard output; the error text is
// dropped. No null entry ends argv, so the count passed is the only bound.
std::string Help(std::vector<std::string> args) {
    args.insert(args.begin(), "boardlark");
    args.push_back("--help");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::ostringstream out;
    std::ostringstream err;
    RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return out.str();
}

// ReadCommandLine hands the built CLI::App to the callback, which renders the manual page from it
// into the captured string.
std::string ManPageText() {
    std::string page;
    ReadCommandLine([&](const CLI::App& app) { page = ManPage(app); });
    return page;
}

// "-o, --output" as man(7) writes it.
std::string RoffHyphens(const std::string& text) {
    // Each hyphen becomes a backslash and a hyphen, so "-o,--output" turns into "\-o,\-\-output",
    // the form the page is searched for.
    std::string out;
    for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// The option lines of a help text: "  -o,--output OUTPUT   Output file ..." gives
// the spellings and the description.
struct HelpOption {
    std::vector<std::string> spellings;
    std::string description;
};

// Only lines that open with two spaces and a hyphen count. The names run from column 2 to the next
// space and are split on commas. The description starts at the first non-space after the first
// double space. For "  -o,--output OUTPUT   Output file" that gives {"-o", "--output"} and "Output
// file".
std::vector<HelpOption> OptionsOf(const std::string& help) {
    std::vector<HelpOption> options;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  -", 0) != 0) continue;
        const std::size_t gap = line.find("  ", 2);
        const std::string names = line.substr(2, line.find(' ', 2) - 2);
        HelpOption option;
        std::istringstream split(names);
        for (std::string name; std::getline(split, name, ',');) option.spellings.push_back(name);
        option.description = line.substr(line.find_first_not_of(' ', gap));
        options.push_back(option);
    }
    return options;
}

// The empty command is the top-level help. Every spelling must show in bold, and every description
// must stand as a line of its own ending with a period.
TEST(ManPage, DescribesEveryOptionOfEveryCommandAsHelpDoes) {
    const std::string page = ManPageText();
    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{}, {"convert"}, {"verify"}, {"window"}}) {
        // A help text with no option lines fails here, so a change to the help layout cannot
        // quietly pass the loop below.
        const std::vector<HelpOption> options = OptionsOf(Help(command));
        ASSERT_FALSE(options.empty());
        for (const HelpOption& option : options) {
            for (const std::string& spelling : option.spellings) {
                EXPECT_NE(page.find("\\fB" + RoffHyphens(spelling) + "\\fR"), std::string::npos) << spelling;
            }
            EXPECT_NE(page.find("\n" + RoffHyphens(option.description) + ".\n"), std::string::npos)
                << option.description;
        }
    }
    // Each subcommand also needs its own .SS subsection heading.
    for (const char* command : {"convert", "verify", "window"}) {
        EXPECT_NE(page.find(std::string(".SS ") + command + "\n"), std::string::npos) << command;
    }
}

TEST(ManPage, ListsEachOutputKindWithItsNumberPurposeAndOutputName) {
    const std::string page = ManPageText();
    const struct {
        const char* name;
        const char* output;
    } kinds[] = {
        {"text", "hands.txt"},          {"pbn", "hands.pbn"},          {"df", "hands.txt"},
        {"fullhand", "hands.txt"},      {"onehand", "hands.txt"},      {"leftdummy", "hands.txt"},
        {"rightdummy", "hands.txt"},    {"partners-ns", "hands.txt"},  {"partners-ew", "hands.txt"},
        {"tourney", "hands_Tourney.lin"}, {"teach", "hands_Teach.lin"},
    };
    // The kind's number is its index in this table, so the order must follow the list in convert
    // --help.
    const std::string help = Help({"convert"});
    // Indices below 10 get a leading space, so that 9 gives " 9  tourney" and 10 gives "10
    // teach". Each label is padded to 19 characters and searched with two spaces before it, so the
    // purpose starts 21 characters past the match.
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        // "   9  tourney        lin for uploading ..." in the list of convert --help.
        std::string label = (i < 10 ? " " : "") + std::to_string(i) + "  " + kinds[i].name;
        label.resize(19, ' ');
        const std::size_t at = help.find("  " + label);
        ASSERT_NE(at, std::string::npos) << kinds[i].name;
        // The purpose is the rest of that help line, from column 21 to the newline.
        const std::string purpose = help.substr(at + 21, help.find('\n', at) - at - 21);
        // The page entry is a tagged paragraph with the bold name and its number, then the
        // purpose, then the output name in italics.
        const std::string entry = ".TP\n\\fB" + RoffHyphens(kinds[i].name) + "\\fR (" + std::to_string(i) + ")\n" +
                                  RoffHyphens(purpose) + "; output \\fI" + kinds[i].output + "\\fR.\n";
        EXPECT_NE(page.find(entry), std::string::npos) << entry;
    }
}

// A page line that starts with a period is read as a request, so every such line must name one of
// the requests listed below.
TEST(ManPage, NoTextLineStartsWithAControlCharacter) {
    const std::string page = ManPageText();
    // The window's footer begins with a quote, which man(7) would take for a request.
    EXPECT_NE(page.find("\n\\&'boardlark' without arguments opens the window too.\n"), std::string::npos);
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '.') continue;
        // The request name runs up to the first space, or to the end of the line when it has none.
        const std::string request = line.substr(1, line.find(' ') - 1);
        EXPECT_TRUE(request == "TH" || request == "SH" || request == "SS" || request == "TP" || request == "PP" ||
                    request == "B" || request == "I" || request == "br" || request == "RS" || request == "RE" ||
                    request == "EX" || request == "EE")
            << line;
    }
}

}  // namespace
}  // namespace boardlark
