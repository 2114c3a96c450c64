/*
 * Builds the program's command line with CLI11 and runs the chosen subcommand. CommandLine holds
 * the app, its three subcommands and the variables their options write into. The convert options
 * come from the output-kind and run-option tables, so the help text and the accepted values follow
 * those tables. RunCommandLine parses and reports parse errors with exit status 2. It then turns
 * the raw flags and input arguments into the ConversionRequest for RunConvert, opens the window,
 * or runs RunVerify.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/verify_command.h"
#include "run/input_source.h"
#include "run/option_table.h"
#include "writers/output_kinds.h"

namespace boardlark {

namespace {

// Each distinct ending of the kinds, shown on a name: "hands.lin -> hands.txt,
// hands.pbn, ..." (a line break after the first, where the help text breaks).
std::string ProposedNamesHelp() {
    // Several kinds can share an ending, so each proposed name is kept once, in table order.
    std::vector<std::string> names;
    for (const OutputKindFacts& facts : AllOutputKinds()) {
        const std::string name = ProposeOutputName("hands.lin", facts.kind);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    // The first name ends with a comma and a line break, and each later one is joined with ", ".
    // With names a, b and c, the text is "hands.lin -> a,\nb, c".
    std::string text = "hands.lin -> " + names.front() + ",\n";
    for (std::size_t i = 1; i < names.size(); ++i) text += (i > 1 ? ", " : "") + names[i];
    return text;
}

std::string KindsHelp() {
    std::string text = "Output kinds (KIND may also be the number shown):\n";
    for (const OutputKindFacts& facts : AllOutputKinds()) {
        const int number = KindNumber(facts.kind);
        // Numbers below 10 get a leading space so the columns line up: kind 3 named text gives " 3
        // text".
        std::string name = (number < 10 ? " " : "") + std::to_string(number) + "  " + facts.commandName;
        // resize pads the name column to 19 characters, or cuts a longer one, so each purpose
        // starts in the same column.
        name.resize(19, ' ');
        text += "  " + name + facts.purpose + "\n";
    }
    text += "\nSEAT is the seat shown as South: south (no turn, the default), west, north, east" +
            UnturnedKindsNote() + ".\n"
            "OUTPUT defaults to the input name with the kind's ending (" + ProposedNamesHelp() +
            "); '-o -' writes to standard output.\n"
            "INPUT '-' reads standard input, and an INPUT that is a handviewer or movie link\n"
            "(https://www.bridgebase.com/tools/handviewer.html?lin=...) is read as the lin it\n"
            "carries; for these the output goes to standard output unless -o names a file.\n"
            "A file of links, one a line, converts each link; a hand-history file (one hand a\n"
            "line, each line beginning \"pn|\") converts every hand.";
    return text;
}

// Every command and option of the program, with the values they set.
struct CommandLine {
    CommandLine();

    CLI::App app{"Boardlark converts Bridge Base Online lin files into plain text, PBN, Deep Finesse\n"
                 "input, forum post markup and tournament or teaching-table lin, and verifies deals.",
                 "boardlark"};
    ConversionRequest request;
    // Each switch's flag as given; a switch on by default is turned off by its flag.
    std::array<bool, kRunOptionCount> flagsGiven{};
    bool quiet = false;
    std::vector<std::string> inputArguments;  // as given: classified once, into the request
    std::vector<std::string> verifyInputs;
    std::vector<std::string> windowFiles;
    CLI::App* convert;
    CLI::App* verify;
    CLI::App* window;

    void AddOption(CLI::App& command, const RunOptionFacts& facts);
    void TakeFlags();
};

// An option of the table on the command line: the seat takes a seat name, a
// switch is a flag; the help names the kinds that take it where its row says so.
void CommandLine::AddOption(CLI::App& command, const RunOptionFacts& facts) {
    std::string help = facts.help;
    if (facts.helpNamesKinds) help += " (" + CommandNamesOfKinds(facts.takenBy) + ")";
    // A row whose value is set becomes a plain flag. Any other row is bound to request.seat.
    if (facts.value) {
        command.add_flag(facts.commandFlag, flagsGiven[OptionNumber(facts.option)], help);
        return;
    }
    // The seat must be one of kSeatNames, matched without regard to case.
    command.add_option(facts.commandFlag, request.seat, help)
        ->option_text(facts.valueText)
        ->transform(CLI::IsMember(std::vector<std::string>(std::begin(kSeatNames), std::end(kSeatNames)),
                                  CLI::ignore_case));
}

CommandLine::CommandLine() {
    app.set_version_flag("--version", std::string("boardlark ") + BOARDLARK_VERSION);
    // Exactly one subcommand must be given, so a successful parse leaves one of convert, verify or
    // window parsed.
    app.require_subcommand(1);
    app.footer("Run 'boardlark convert --help' or 'boardlark verify --help' for the details of a command.\n"
               "The browser edition, a page that converts offline: /usr/share/boardlark/boardlark.html");

    convert = app.add_subcommand("convert", "Convert lin files into another form");
    // Each kind is accepted by its command name or by its number, and both are listed as choices
    // for --to.
    std::vector<std::string> kindChoices;
    for (const OutputKindFacts& facts : AllOutputKinds()) {
        kindChoices.push_back(facts.commandName);
        kindChoices.push_back(std::to_string(KindNumber(facts.kind)));
    }
    convert->add_option("--to", request.kind, "Output kind (see the list below)")
        ->required()
        ->option_text("KIND")
        ->transform(CLI::IsMember(kindChoices, CLI::ignore_case));
    for (const RunOptionFacts& facts : AllRunOptions()) AddOption(*convert, facts);
    convert->add_option("-o,--output", request.output, "Output file for a single input; '-' for standard output")
        ->option_text("OUTPUT");
    convert->add_flag("-q,--quiet", quiet, "Print nothing on success");
    convert->add_option("INPUT", inputArguments, "Lin files to convert; '-' for standard input, or a handviewer link")->required()->option_text("INPUT...");
    // The kinds table and notes are shown after the option list in convert --help.
    convert->footer(KindsHelp());

    verify = app.add_subcommand(
        "verify", "Check that every deal has four hands of thirteen cards and no card twice");
    verify->add_option("INPUT", verifyInputs, "Lin files to check")->required()->option_text("INPUT...");
    verify->footer("Prints a report for each deal. Exit status 0 when every deal is correct, 1 otherwise.");

    window = app.add_subcommand("window", "Open the window; the files given are converted as if dropped on it");
    window->add_option("FILE", windowFiles, "Lin files to convert with the window's settings")
        ->option_text("FILE...");
    window->footer("'boardlark' without arguments opens the window too.");
}

// The switches as the request holds them, from the flags given.
void CommandLine::TakeFlags() {
    // A flag flips its switch's default. A switch on by default that is given ends off, one off by
    // default that is given ends on, and one not given keeps its default.
    for (const RunOptionFacts& facts : AllRunOptions())
        if (facts.value) request.Set(facts.option, flagsGiven[OptionNumber(facts.option)] != facts.onByDefault);
}

}  // namespace

void ReadCommandLine(const std::function<void(const CLI::App&)>& reader) {
    // A fresh command line that is never parsed: the reader sees every command and option without
    // any argument being read.
    const CommandLine commandLine;
    reader(commandLine.app);
}

int RunCommandLine(int argc, char** argv, const WindowOpener& openWindow) {
    return RunCommandLine(argc, argv, std::cout, std::cerr, openWindow);
}

int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err, const WindowOpener& openWindow) {
    CommandLine commandLine;
    CLI::App& app = commandLine.app;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are caught before ParseError, which CLI11 makes them kinds of.
        // app.exit then prints them and returns its own status.
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        // The usage hint names the subcommand whose parsing had begun when the error came, or the
        // bare program when none had.
        CLI::App* failing = &app;
        for (CLI::App* command : {commandLine.convert, commandLine.verify, commandLine.window}) {
            if (command->parsed()) failing = command;
        }
        err << "boardlark: " << e.what() << "\n"
            << "Run 'boardlark" << (failing == &app ? "" : " " + failing->get_name()) << " --help' for usage.\n";
        // Status 2 marks a usage error, apart from the 0 and 1 that verify returns.
        return 2;
    }
    if (commandLine.convert->parsed()) {
        // The switches are set only now, after parsing has filled flagsGiven.
        commandLine.TakeFlags();
        // The inputs are classified once, from the arguments as given.
        commandLine.request.inputs = ClassifyInputs(commandLine.inputArguments);
        return RunConvert(commandLine.request, commandLine.quiet, out, err);
    }
    if (commandLine.window->parsed()) {
        // An empty opener means the build has no window. Otherwise the opener's result is the exit
        // status.
        if (openWindow) return openWindow(commandLine.windowFiles);
        err << "boardlark: this build has no window\n";
        return 2;
    }
    // With convert and window handled, the only subcommand left is verify.
    return RunVerify(commandLine.verifyInputs, out, err);
}

}  // namespace boardlark
