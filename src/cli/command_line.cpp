#include "cli/command_line.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "app/run_analysis.h"
#include "base/errors.h"
#include "base/text_io.h"
#include "link/link_decoder.h"
#include "verify/deal_verifier.h"
#include "writers/output_kinds.h"

namespace boardlark {

namespace {

std::string KindsHelp() {
    std::string text = "Output kinds (KIND may also be the number shown):\n";
    for (std::size_t i = 0; i < OutputKindCount(); ++i) {
        std::string name = (i < 10 ? " " : "") + std::to_string(i) + "  " + FactsOfKind(static_cast<int>(i)).commandName;
        name.resize(19, ' ');
        text += "  " + name + FactsOfKind(static_cast<int>(i)).purpose + "\n";
    }
    text += "\nSEAT is the seat shown as South: south (no turn, the default), west, north, east.\n"
            "OUTPUT defaults to the input name with the kind's ending (hands.lin -> hands.txt,\n"
            "hands.pbn, hands_Tourney.lin, hands_Teach.lin); '-o -' writes to standard output.\n"
            "INPUT '-' reads standard input, and an INPUT that is a handviewer or movie link\n"
            "(https://www.bridgebase.com/tools/handviewer.html?lin=...) is read as the lin it\n"
            "carries; for these the output goes to standard output unless -o names a file.\n"
            "A file of links, one a line, converts each link; a hand-history file (one hand a\n"
            "line, each line beginning \"pn|\") converts every hand.";
    return text;
}

struct ConvertRequest {
    std::string kind;
    std::string seat = "south";
    bool play = false;
    bool append = false;
    bool noCourier = false;
    bool doubleDummy = false;
    bool quiet = false;
    std::string output;
    std::vector<std::string> inputs;
};

// A folder of its own for output that goes to standard output; removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "boardlark-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw FileError(DescribeErrno(errno), pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Output text passed on to a stream (standard output).
class OstreamSink : public TextSink {
public:
    explicit OstreamSink(std::ostream& out) : out_(out) {}
    void Write(std::string_view text) override { out_.write(text.data(), static_cast<std::streamsize>(text.size())); }

private:
    std::ostream& out_;
};

// Standard output that did not take all the text (a full disk) is a failure.
// Call with errno cleared before the writes.
void CheckStandardOutput(std::ostream& out) {
    out.flush();
    if (!out) throw FileError(errno != 0 ? DescribeErrno(errno) : "Write failed", "standard output");
}

// The count of deals analysed, overwritten in place on a terminal while the
// solver works, and wiped when the file is done.
class AnalysisProgressLine {
public:
    explicit AnalysisProgressLine(std::ostream& err) : err_(err) {}
    ~AnalysisProgressLine() { Clear(); }
    void Show(int deals) {
        const std::string line = "analysing: " + std::to_string(deals) + (deals == 1 ? " deal" : " deals");
        err_ << '\r' << line << std::flush;
        width_ = line.size();
    }
    void Clear() {
        if (width_ == 0) return;
        err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
        width_ = 0;
    }

private:
    std::ostream& err_;
    std::size_t width_ = 0;
};

constexpr std::string_view kStandardInput = "-";

// Standard input copied to a file without a name, so that the run can read it
// twice (checked, then converted) with memory bounded by a block; the file is
// gone once it is closed.
class SpooledStandardInput {
public:
    SpooledStandardInput() {
        const std::string folder = std::filesystem::temp_directory_path().string();
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) OpenRemovedFile(folder);
        Copy();
    }
    ~SpooledStandardInput() { ::close(fd_); }
    SpooledStandardInput(const SpooledStandardInput&) = delete;
    SpooledStandardInput& operator=(const SpooledStandardInput&) = delete;
    int Descriptor() const { return fd_; }

private:
    // For file systems without unnamed files: a file made and removed at once.
    void OpenRemovedFile(const std::string& folder) {
        std::string pattern = (std::filesystem::path(folder) / "boardlark-XXXXXX").string();
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0) throw FileError(DescribeErrno(errno), pattern);
        ::unlink(pattern.c_str());
    }
    void Copy() {
        std::string block(std::size_t{1} << 16, '\0');
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) Fail(errno);
            if (got <= 0) return;
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(fd_, block.data() + done, static_cast<std::size_t>(got - done));
                if (put < 0 && errno == EINTR) continue;
                if (put < 0) Fail(errno);
                done += put;
            }
        }
    }
    [[noreturn]] void Fail(int error) {
        ::close(fd_);
        throw FileError(DescribeErrno(error), "standard input");
    }

    int fd_ = -1;
};

// An argument that reads as a link is one, unless a file of that name exists
// ("www.club.lin").
bool IsLinkArgument(const std::string& input) {
    std::error_code ignored;
    return LooksLikeLink(input) && !std::filesystem::exists(input, ignored);
}

// Standard input and a link given as the argument have no file name to put
// an output beside, so their output goes to standard output by default.
bool IsNamelessInput(const std::string& input) {
    return input == kStandardInput || IsLinkArgument(input);
}

// How an input is named in messages: a link is cut short.
std::string InputLabel(const std::string& input) {
    if (input == kStandardInput) return "standard input";
    constexpr std::size_t kMostShown = 60;
    if (IsLinkArgument(input) && input.size() > kMostShown) return input.substr(0, kMostShown) + "...";
    return input;
}

RunResult RunOne(const std::string& input, const std::string& outputName, const RunOptions& options) {
    if (input == kStandardInput) {
        const SpooledStandardInput spooled;
        return RunConversion(RunInput::FromDescriptor("standard input", spooled.Descriptor()), outputName, options);
    }
    if (IsLinkArgument(input)) return RunConversion(RunInput::FromText(InputLabel(input), input), outputName, options);
    return RunConversion(input, outputName, options);
}

int ConvertOne(const std::string& input, const ConvertRequest& request, RunOptions options,
               std::ostream& out, std::ostream& err) {
    const bool toStandardOutput = request.output == "-" || (request.output.empty() && IsNamelessInput(input));
    AnalysisProgressLine progress(err);
    if (options.doubleDummy && isatty(STDERR_FILENO))
        options.reportAnalysisProgress = [&progress](int deals) { progress.Show(deals); };
    try {
        std::string outputName = request.output.empty() ? ProposeOutputName(input, options.outputKind)
                                                        : request.output;
        std::optional<ScratchFolder> scratch;
        if (toStandardOutput) {
            scratch.emplace();
            outputName = scratch->File("output");
        }
        const RunResult result = RunOne(input, outputName, options);
        progress.Clear();
        if (toStandardOutput) {
            OstreamSink sink(out);
            errno = 0;
            CopyFileBytes(outputName, kWholeFile, sink);
            CheckStandardOutput(out);
        }
        if (!request.quiet) {
            err << InputLabel(input) << " -> " << (toStandardOutput ? "standard output" : outputName) << " ("
                << result.boardsWritten << (result.boardsWritten == 1 ? " board" : " boards") << ")\n";
        }
        return 0;
    } catch (const BoardlarkError& error) {
        progress.Clear();
        err << "boardlark: " << InputLabel(input) << ": " << error.what() << "\n";
        return 1;
    }
}

int RunConvert(const ConvertRequest& request, std::ostream& out, std::ostream& err) {
    const int kind = OutputKindNamed(request.kind);
    if (!IsOutputKindAvailable(kind)) {
        err << "boardlark: output kind '" << request.kind << "' is not available in this version\n"
               "Run 'boardlark convert --help' for usage.\n";
        return 2;
    }
    if (request.inputs.size() > 1 && !request.output.empty()) {
        err << "boardlark: -o goes with a single input file\n"
               "Run 'boardlark convert --help' for usage.\n";
        return 2;
    }
    if (request.output == "-" && request.append) {
        err << "boardlark: --append cannot be used with '-o -'\n"
               "Run 'boardlark convert --help' for usage.\n";
        return 2;
    }
    const bool anyNamelessInput = std::any_of(request.inputs.begin(), request.inputs.end(), IsNamelessInput);
    if (request.append && request.output.empty() && anyNamelessInput) {
        err << "boardlark: --append needs -o OUTPUT when the input is '-' or a link\n"
               "Run 'boardlark convert --help' for usage.\n";
        return 2;
    }
    if (request.doubleDummy && !IsDoubleDummyAvailable()) {
        err << "boardlark: --dd: double-dummy analysis is not available in this build\n";
        return 2;
    }
    if (request.doubleDummy && kind != kTextFile && kind != kPbnFile) {
        err << "boardlark: --dd goes with the text and pbn kinds\n"
               "Run 'boardlark convert --help' for usage.\n";
        return 2;
    }
    RunOptions options;
    options.outputKind = kind;
    options.rotation = SeatNumber(request.seat);
    options.courierTag = !request.noCourier;
    options.includePlay = request.play;
    options.append = request.append;
    options.wantDisplayLines = false;
    options.doubleDummy = request.doubleDummy;

    int status = 0;
    for (const std::string& input : request.inputs) {
        if (ConvertOne(input, request, options, out, err) != 0) status = 1;
    }
    return status;
}

std::size_t CountDealLines(const std::vector<std::string>& lines) {
    std::size_t deals = 0;
    for (const std::string& line : lines)
        if (line.find("md|") != std::string::npos) ++deals;
    return deals;
}

// Every deal must have been called correct: a deal whose line ends before its
// closing bar gets no line in the report, and is not correct either.
bool EveryDealCorrect(const std::vector<std::string>& report, std::size_t dealCount) {
    for (const std::string& line : report) {
        const std::string_view text = line;
        if (text.size() < 8 || text.substr(text.size() - 8) != " Correct") return false;
    }
    return report.size() == dealCount;
}

int RunVerify(const std::vector<std::string>& inputs, std::ostream& out, std::ostream& err) {
    int status = 0;
    errno = 0;
    for (const std::string& input : inputs) {
        try {
            const std::vector<std::string> lines = SplitLines(ReadWholeFile(input), true);
            const std::vector<std::string> report = VerifyDealLines(lines);
            if (inputs.size() > 1) out << input << ":\n";
            for (const std::string& line : report) out << line << "\n";
            if (!EveryDealCorrect(report, CountDealLines(lines))) status = 1;
        } catch (const BoardlarkError& error) {
            err << "boardlark: " << input << ": " << error.what() << "\n";
            status = 1;
        }
    }
    try {
        CheckStandardOutput(out);
    } catch (const FileError& error) {
        err << "boardlark: " << error.what() << "\n";
        status = 1;
    }
    return status;
}

// Every command and option of the program, with the values they set.
struct CommandLine {
    CommandLine();

    CLI::App app{"Boardlark converts Bridge Base Online lin files into plain text, PBN, Deep Finesse\n"
                 "input, forum post markup and tournament or teaching-table lin, and verifies deals.",
                 "boardlark"};
    ConvertRequest request;
    std::vector<std::string> verifyInputs;
    std::vector<std::string> windowFiles;
    CLI::App* convert;
    CLI::App* verify;
    CLI::App* window;
};

CommandLine::CommandLine() {
    app.set_version_flag("--version", std::string("boardlark ") + BOARDLARK_VERSION);
    app.require_subcommand(1);
    app.footer("Run 'boardlark convert --help' or 'boardlark verify --help' for the details of a command.\n"
               "The browser edition, a page that converts offline: /usr/share/boardlark/boardlark.html");

    convert = app.add_subcommand("convert", "Convert lin files into another form");
    std::vector<std::string> kindChoices;
    for (std::size_t i = 0; i < OutputKindCount(); ++i) {
        kindChoices.push_back(FactsOfKind(static_cast<int>(i)).commandName);
        kindChoices.push_back(std::to_string(i));
    }
    convert->add_option("--to", request.kind, "Output kind (see the list below)")
        ->required()
        ->option_text("KIND")
        ->transform(CLI::IsMember(kindChoices, CLI::ignore_case));
    convert->add_option("--rotate", request.seat, "Seat shown as South (default: south)")
        ->option_text("SEAT")
        ->transform(CLI::IsMember(std::vector<std::string>(std::begin(kSeatNames), std::end(kSeatNames)),
                                  CLI::ignore_case));
    convert->add_flag("--play", request.play, "Include the play (text and forum kinds)");
    convert->add_flag("--append", request.append, "Append to the output file, after one empty line (it must exist)");
    convert->add_flag("--no-courier", request.noCourier, "Leave out the Courier font tag of forum posts");
    convert->add_flag("--dd", request.doubleDummy,
                      "Add double-dummy tricks, par score and contract of each deal (text, pbn)");
    convert->add_option("-o,--output", request.output, "Output file for a single input; '-' for standard output")
        ->option_text("OUTPUT");
    convert->add_flag("-q,--quiet", request.quiet, "Print nothing on success");
    convert->add_option("INPUT", request.inputs, "Lin files to convert; '-' for standard input, or a handviewer link")->required()->option_text("INPUT...");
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

}  // namespace

int SeatNumber(std::string_view seat) {
    for (std::size_t i = 0; i < std::size(kSeatNames); ++i) {
        if (seat == kSeatNames[i]) return static_cast<int>(i);
    }
    return -1;
}

void ReadCommandLine(const std::function<void(const CLI::App&)>& reader) {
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
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        CLI::App* failing = &app;
        for (CLI::App* command : {commandLine.convert, commandLine.verify, commandLine.window}) {
            if (command->parsed()) failing = command;
        }
        err << "boardlark: " << e.what() << "\n"
            << "Run 'boardlark" << (failing == &app ? "" : " " + failing->get_name()) << " --help' for usage.\n";
        return 2;
    }
    if (commandLine.convert->parsed()) return RunConvert(commandLine.request, out, err);
    if (commandLine.window->parsed()) {
        if (openWindow) return openWindow(commandLine.windowFiles);
        err << "boardlark: this build has no window\n";
        return 2;
    }
    return RunVerify(commandLine.verifyInputs, out, err);
}

}  // namespace boardlark
