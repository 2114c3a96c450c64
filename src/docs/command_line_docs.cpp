/*
 * Builds the man page and the bash completion script from the CLI11 command tree, so both follow
 * whatever commands and options the command line defines. Both walk the app's subcommands and, for
 * each, its named options and then its positional ones. On the man page side, Roff escapes help
 * text before it enters the page, and Bold and Italic wrap escaped text in font changes. ManPage
 * joins the synopsis, the description, the command sections, the output kinds and the fixed roff
 * sections. BashCompletion fills a shell script with the command names, each command's option
 * spellings, the kind and seat names, and case labels for option values.
 */
#include "docs/command_line_docs.h"

#include <CLI/CLI.hpp>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "run/option_table.h"
#include "writers/output_kinds.h"

namespace boardlark {

namespace {

using Options = std::vector<const CLI::Option*>;

// The help option is among these: Synopsis leaves it out, but OptionList lists it.
Options NamedOptions(const CLI::App& command) {
    return command.get_options([](const CLI::Option* option) { return !option->get_positional(); });
}

Options Positionals(const CLI::App& command) {
    return command.get_options([](const CLI::Option* option) { return option->get_positional(); });
}

// The filter accepts every subcommand.
std::vector<const CLI::App*> Commands(const CLI::App& app) {
    return app.get_subcommands([](const CLI::App*) { return true; });
}

// A flag expects at most zero values; an option with a value expects at least one.
bool TakesValue(const CLI::Option& option) { return option.get_expected_max() > 0; }

// Every spelling of an option: "-o", "--output".
std::vector<std::string> Spellings(const CLI::Option& option) {
    // Short spellings come first, so front() is the short one when there is one and back() the
    // long one when there is one.
    std::vector<std::string> spellings;
    for (const std::string& name : option.get_snames()) spellings.push_back("-" + name);
    for (const std::string& name : option.get_lnames()) spellings.push_back("--" + name);
    return spellings;
}

// Text made safe for man(7): hyphens are minus signs, backslashes are printed,
// and a line may not start with a control character.
std::string Roff(std::string_view text) {
    // Example: ".a-b\" at a line start becomes "\&.a\-b\e". lineStart is true only at the very
    // start and after a newline.
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        // Roff reads a line beginning with '.' or '\'' as a request; the zero-width \& in front
        // makes it plain text.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '-') out += "\\-";
        else if (c == '\\') out += "\\e";
        else out += c;
        lineStart = c == '\n';
    }
    return out;
}

std::string Bold(std::string_view text) { return "\\fB" + Roff(text) + "\\fR"; }
std::string Italic(std::string_view text) { return "\\fI" + Roff(text) + "\\fR"; }

// "\fB--to\fR \fIKIND\fR" for the synopsis; the short spelling where there is one.
std::string SynopsisItem(const CLI::Option& option) {
    const std::vector<std::string> spellings = Spellings(option);
    // front() needs the option to have at least one spelling.
    std::string item = Bold(spellings.front());
    if (TakesValue(option)) item += " " + Italic(option.get_option_text());
    // An optional item is bracketed, as in "[\fB\-q\fR]".
    return option.get_required() ? item : "[" + item + "]";
}

std::string PositionalItem(const CLI::Option& option) {
    const std::string text = option.get_option_text();
    // A trailing "..." marks a repeatable positional and is kept outside the italics: "FILES..."
    // gives "\fIFILES\fR...". A text of only "..." is left whole, since the size must exceed
    // three.
    const bool repeated = text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0;
    const std::string item = Italic(repeated ? text.substr(0, text.size() - 3) : text) + (repeated ? "..." : "");
    return option.get_required() ? item : "[" + item + "]";
}

std::string Synopsis(const CLI::App& app) {
    // The synopsis has the bare program name first, then one line per command. Its last line is
    // the program name with the global options joined by " | ".
    std::string text = ".SH SYNOPSIS\n.B " + app.get_name() + "\n.br\n";
    for (const CLI::App* command : Commands(app)) {
        text += ".B " + app.get_name() + " " + command->get_name() + "\n";
        std::string items;
        for (const CLI::Option* option : NamedOptions(*command)) {
            if (option != command->get_help_ptr()) items += SynopsisItem(*option) + " ";
        }
        for (const CLI::Option* option : Positionals(*command)) items += PositionalItem(*option) + " ";
        // Drops the space left after the last item.
        if (!items.empty()) items.pop_back();
        text += items + "\n.br\n";
    }
    std::string global;
    for (const CLI::Option* option : NamedOptions(app)) {
        // back() gives each global option its long spelling when it has one.
        global += (global.empty() ? "" : " | ") + Bold(Spellings(*option).back());
    }
    return text + ".B " + app.get_name() + "\n" + global + "\n";
}

// Each option becomes a .TP tagged paragraph: its spellings joined by commas and its value name as
// the tag. The description follows with a full stop added.
std::string OptionList(const CLI::App& command) {
    std::string text;
    for (const CLI::Option* option : NamedOptions(command)) {
        std::string names;
        for (const std::string& spelling : Spellings(*option)) names += (names.empty() ? "" : ", ") + Bold(spelling);
        if (TakesValue(*option)) names += " " + Italic(option->get_option_text());
        text += ".TP\n" + names + "\n" + Roff(option->get_description()) + ".\n";
    }
    for (const CLI::Option* option : Positionals(command)) {
        text += ".TP\n" + PositionalItem(*option) + "\n" + Roff(option->get_description()) + ".\n";
    }
    return text;
}

std::string CommandSections(const CLI::App& app) {
    std::string text = ".SH COMMANDS\n";
    for (const CLI::App* command : Commands(app)) {
        text += ".SS " + command->get_name() + "\n" + Roff(command->get_description()) + ".\n";
        // Every option of the command is listed here, the help option included.
        text += OptionList(*command);
        // The list of kinds has a section of its own below.
        if (command->get_name() != "convert" && !command->get_footer().empty()) {
            text += ".PP\n" + Roff(command->get_footer()) + "\n";
        }
    }
    // The app's own options close the section under OPTIONS.
    return text + ".SH OPTIONS\n" + OptionList(app);
}

// Lists each kind with its name, its number, its purpose and the output name ProposeOutputName
// gives for "hands.lin". The seat names follow as a bold, comma-separated list, with the default
// and the unturned kinds note after them.
std::string KindsSection() {
    std::string text =
        ".SH OUTPUT KINDS\n"
        "Each kind is named after \\fB\\-\\-to\\fR by its name or its number. Without \\fB\\-o\\fR the output\n"
        "goes to the input name with the kind's ending, as shown for \\fIhands.lin\\fR.\n";
    for (const OutputKindFacts& facts : AllOutputKinds()) {
        text += ".TP\n" + Bold(facts.commandName) + " (" + std::to_string(KindNumber(facts.kind)) + ")\n" +
                Roff(facts.purpose) + "; output " + Italic(ProposeOutputName("hands.lin", facts.kind)) + ".\n";
    }
    // The sentence continues straight after the last kind's line, so the seat list ends up in the
    // same .PP paragraph.
    text += ".PP\n" + Italic("SEAT") + ", the seat shown as South, is one of";
    for (std::size_t i = 0; i < std::size(kSeatNames); ++i) {
        text += std::string(i == 0 ? " " : ", ") + Bold(kSeatNames[i]);
    }
    return text + " (no turn, the default)" + Roff(UnturnedKindsNote()) + ".\n";
}

// Already written in roff with its hyphens escaped by hand, so it is appended without passing
// through Roff.
constexpr const char* kFixedSections = R"(.SH "EXIT STATUS"
.TP
.B 0
Every file was converted, or every deal verified correct.
.TP
.B 1
A file failed (the message on standard error names the file and the problem),
or \fBverify\fR found a deal with a problem or without a report.
.TP
.B 2
The command line was wrong; \fB\-\-help\fR tells how it goes.
.SH FILES
.TP
.I ~/.config/Boardlark/Quillpath.dft
The window's settings, one a line: the last input folder, the output kind (its
number), then \fBTRUE\fR or \fBFALSE\fR for Include Play, Double dummy and
Notes, and after a line \fB[Recent files]\fR the files converted last. The
folder follows \fBXDG_CONFIG_HOME\fR when it is set.
The command line neither reads nor writes it.
.TP
.I /usr/share/boardlark/boardlark\-json\-1.schema.json
The JSON Schema of the documents that \fB\-\-to json\fR writes, with a
description of every field.
.TP
.I /usr/share/boardlark/boardlark.html
The browser edition: one page that converts and verifies lin files in a web
browser, offline, with nothing sent anywhere (when the package carries it).
.SH EXAMPLES
Convert a match into plain text with the play, writing \fImatch.txt\fR:
.PP
.RS
.EX
boardlark convert \-\-to text \-\-play match.lin
.EE
.RE
.PP
Convert a batch of files into PBN, each to its own \fI.pbn\fR, quietly:
.PP
.RS
.EX
boardlark convert \-\-to pbn \-q *.lin
.EE
.RE
.PP
Write a match as one JSON document (seats as recorded, text as UTF-8), and
list each board's label, room, contract and North-South score with \fBjq\fR:
.PP
.RS
.EX
boardlark convert \-\-to json \-o match.json match.lin
jq \-r \(aq.boards[] | [.label, .room, .result.contract, .result.scoreNS] | @tsv\(aq match.json
.EE
.RE
.PP
A board reads, for example (shortened):
.PP
.RS
.EX
{"label":"1","room":"Open","dealer":"N","vulnerability":"NS",
 "players":{"N":"Nat","E":"Eve","S":"Sam","W":"Wes"},
 "hands":{"N":{"S":"AK8","H":"A53","D":"A932","C":"QT6"},...},
 "auction":[{"seat":"N","call":"1NT","written":"1N!","alerted":true,
   "explanation":"15\-17"},...],
 "play":[{"cards":[{"seat":"E","card":"S6"},...],"winner":"N"},...],
 "claim":{"written":"9","tricks":9},"remarks":[...],
 "result":{"source":"resultsList","entry":"3NN=","passedOut":false,
   "declarer":"N","contract":"3NT","doubling":"","tricks":9,"scoreNS":600}}
.EE
.RE
.PP
Read standard input and write standard output:
.PP
.RS
.EX
boardlark convert \-\-to pbn \- < hands.lin > hands.pbn
.EE
.RE
.PP
Convert the hand of a Bridge Base Online hand viewer link (written on
standard output unless \fB\-o\fR is given):
.PP
.RS
.EX
boardlark convert \-\-to text \(aqhttps://www.bridgebase.com/tools/handviewer.html?lin=...\(aq
.EE
.RE
.PP
Check that every deal of a file is complete and has no card twice:
.PP
.RS
.EX
boardlark verify match.lin
.EE
.RE
.PP
Open the window and convert two files with its settings:
.PP
.RS
.EX
boardlark window monday.lin tuesday.lin
.EE
.RE
)";

// Lines of a help text joined into one paragraph.
std::string Paragraph(std::string text) {
    // Turning newlines into spaces leaves only the first character at a line start, so Roff guards
    // one position at most.
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

// Joins with single spaces; an empty list gives an empty string.
std::string WordList(const std::vector<std::string>& words) {
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "" : " ") + word;
    return list;
}

std::string OptionWords(const CLI::App& command) {
    std::vector<std::string> words;
    for (const CLI::Option* option : NamedOptions(command)) {
        for (const std::string& spelling : Spellings(*option)) words.push_back(spelling);
    }
    return WordList(words);
}

// The case labels of the options that take a value, with what to offer for it.
std::string ValueCases(const CLI::App& command) {
    std::string text;
    for (const CLI::Option* option : NamedOptions(command)) {
        if (!TakesValue(*option)) continue;
        std::string labels;
        for (const std::string& spelling : Spellings(*option)) {
            labels += (labels.empty() ? "" : "|") + command.get_name() + ":" + spelling;
        }
        const std::string value = option->get_option_text();
        // A KIND value is offered the kind names, a SEAT value the seat names, and any other value
        // files and folders.
        const std::string offer = value == "KIND"   ? "_boardlark_words \"$kinds\""
                                  : value == "SEAT" ? "_boardlark_words \"$seats\""
                                                    : "_boardlark_files";
        text += "        " + labels + ") " + offer + "; return ;;\n";
    }
    return text;
}

}  // namespace

std::string ManPage(const CLI::App& app) {
    // BOARDLARK_VERSION is pasted into the literal as a string; the date field of .TH is left
    // empty.
    std::string page = ".TH BOARDLARK 1 \"\" \"boardlark " BOARDLARK_VERSION "\" \"User Commands\"\n"
                       ".SH NAME\nboardlark \\- convert Bridge Base Online lin hand records\n";
    page += Synopsis(app);
    // The description is made one line before escaping, so its help-text line breaks vanish.
    page += ".SH DESCRIPTION\n" + Roff(Paragraph(app.get_description())) + "\n";
    page += ".PP\nStarted without arguments, " + Bold("boardlark") +
            " opens its window. With " + Bold("window") +
            " and files, the window opens and converts them as if they were dropped on it.\n";
    page += CommandSections(app) + KindsSection() + kFixedSections;
    return page;
}

// The script takes as the command the first earlier word that equals a command name. Before a
// command it offers the command names and the app's options. After an option with a value it
// offers what ValueCases set. A word starting with '-' gets the command's options. Anything else
// falls through to lin files and folders.
std::string BashCompletion(const CLI::App& app) {
    std::vector<std::string> commands;
    std::vector<std::string> kinds;
    std::string optionCases;
    std::string valueCases;
    for (const CLI::App* command : Commands(app)) {
        commands.push_back(command->get_name());
        // One case per command, offering all spellings of its named options, help included.
        optionCases += "        " + command->get_name() + ") _boardlark_words \"" + OptionWords(*command) +
                       "\"; return ;;\n";
        valueCases += ValueCases(*command);
    }
    for (const OutputKindFacts& facts : AllOutputKinds()) kinds.push_back(facts.commandName);
    // Seat names come in kSeatNames order, the same list the man page prints.
    std::vector<std::string> seats(std::begin(kSeatNames), std::end(kSeatNames));

    // The "-o filenames" request is sent through compopt with its failure ignored, so completion
    // still works where compopt is unavailable.
    return "# bash completion for boardlark                           -*- shell-script -*-\n"
           "\n"
           "_boardlark_words() {\n"
           "    COMPREPLY=($(compgen -W \"$1\" -- \"$cur\"))\n"
           "}\n"
           "\n"
           "# Any file or folder.\n"
           "_boardlark_files() {\n"
           "    local IFS=$'\\n'\n"
           "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "    compopt -o filenames 2>/dev/null || true\n"
           "}\n"
           "\n"
           "# Lin files, in any letter case, and folders to look into.\n"
           "_boardlark_lin_files() {\n"
           "    local IFS=$'\\n'\n"
           "    COMPREPLY=($(compgen -f -X '!*.[lL][iI][nN]' -- \"$cur\") $(compgen -d -- \"$cur\"))\n"
           "    compopt -o filenames 2>/dev/null || true\n"
           "}\n"
           "\n"
           "_boardlark() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local commands=\"" + WordList(commands) + "\"\n"
           "    local kinds=\"" + WordList(kinds) + "\"\n"
           "    local seats=\"" + WordList(seats) + "\"\n"
           "    local command= word i\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        for word in $commands; do\n"
           "            [[ ${COMP_WORDS[i]} == \"$word\" ]] && command=$word && break 2\n"
           "        done\n"
           "    done\n"
           "    if [[ -z $command ]]; then\n"
           "        _boardlark_words \"$commands " + OptionWords(app) + "\"\n"
           "        return\n"
           "    fi\n"
           "    case $command:$prev in\n" + valueCases +
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        case $command in\n" + optionCases +
           "        esac\n"
           "    fi\n"
           "    _boardlark_lin_files\n"
           "}\n"
           "\n"
           "complete -F _boardlark boardlark\n";
}

}  // namespace boardlark
