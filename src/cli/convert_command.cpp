#include "cli/convert_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "base/errors.h"
#include "base/scratch_file.h"
#include "base/text_io.h"
#include "cli/command_line.h"
#include "cli/standard_streams.h"
#include "link/link_decoder.h"
#include "run/conversion_run.h"
#include "run/run_analysis.h"
#include "writers/output_kinds.h"

namespace boardlark {

namespace {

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

// Standard input is spooled into a scratch file, so that the run can read it
// twice (checked, then converted) with memory bounded by a block.
template <typename Output>
RunResult RunOne(const std::string& input, Output& output, const RunOptions& options) {
    if (input == kStandardInput) {
        ScratchFile spooled;
        spooled.Fill(STDIN_FILENO, "standard input");
        return RunConversion(RunInput::FromDescriptor("standard input", spooled.Descriptor()), output, options);
    }
    if (IsLinkArgument(input)) return RunConversion(RunInput::FromText(InputLabel(input), input), output, options);
    return RunConversion(RunInput::FromFile(input), output, options);
}

// Output for standard output is staged in a scratch file and copied out once
// the run has ended well, so that a failed run prints nothing.
RunResult RunToStandardOutput(const std::string& input, const RunOptions& options, std::ostream& out) {
    ScratchFile staged;
    const int fd = ::dup(staged.Descriptor());
    if (fd < 0) throw FileError(DescribeErrno(errno), "standard output");
    FileSink sink(fd, "standard output");
    const RunResult result = RunOne(input, static_cast<TextSink&>(sink), options);
    sink.Close();
    OstreamSink stream(out);
    errno = 0;
    staged.CopyTo(stream);
    CheckStandardOutput(out);
    return result;
}

int ConvertOne(const std::string& input, const ConvertRequest& request, RunOptions options,
               std::ostream& out, std::ostream& err) {
    const bool toStandardOutput = request.output == "-" || (request.output.empty() && IsNamelessInput(input));
    AnalysisProgressLine progress(err);
    if (options.doubleDummy && isatty(STDERR_FILENO))
        options.observer.reportAnalysisProgress = [&progress](int deals, int) { progress.Show(deals); };
    try {
        const std::string outputName = request.output.empty() ? ProposeOutputName(input, options.outputKind)
                                                              : request.output;
        RunResult result;
        if (toStandardOutput) {
            result = RunToStandardOutput(input, options, out);
        } else {
            result = RunOne(input, outputName, options);
        }
        progress.Clear();
        if (!request.quiet) {
            err << InputLabel(input) << " -> " << (toStandardOutput ? "standard output" : outputName) << " ("
                << result.boardsWritten << (result.boardsWritten == 1 ? " board" : " boards")
                << (result.outputFate == OutputFate::kLeftAsItWas ? "; left as it was" : "") << ")\n";
        }
        return 0;
    } catch (const BoardlarkError& error) {
        progress.Clear();
        err << "boardlark: " << InputLabel(input) << ": " << error.message() << "\n";
        return 1;
    }
}

// An option given with a kind that does not take it is refused, naming the
// kinds that do; false when the option may run.
bool RefusesOption(const OutputKindFacts& facts, bool given, bool OutputKindFacts::*takes, std::string_view option,
                   std::ostream& err) {
    if (!given || facts.*takes) return false;
    err << "boardlark: " << option << " goes with the " << CommandNamesOfKinds(takes) << " kinds\n"
        << "Run 'boardlark convert --help' for usage.\n";
    return true;
}

}  // namespace

int RunConvert(const ConvertRequest& request, std::ostream& out, std::ostream& err) {
    const std::optional<OutputKind> kind = OutputKindNamed(request.kind);
    if (!kind || !IsOutputKindAvailable(*kind)) {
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
    const OutputKindFacts& facts = FactsOfKind(*kind);
    const bool refused = RefusesOption(facts, request.doubleDummy, &OutputKindFacts::takesDoubleDummy, "--dd", err) ||
                         RefusesOption(facts, request.notes, &OutputKindFacts::offersNotes, "--notes", err) ||
                         RefusesOption(facts, !request.seat.empty(), &OutputKindFacts::takesRotation, "--rotate", err) ||
                         RefusesOption(facts, request.append, &OutputKindFacts::takesAppend, "--append", err);
    if (refused) return 2;
    RunOptions options;
    options.outputKind = *kind;
    options.rotation = request.seat.empty() ? 0 : SeatNumber(request.seat);
    options.courierTag = !request.noCourier;
    options.includePlay = request.play;
    options.append = request.append;
    options.wantDisplayLines = false;
    options.doubleDummy = request.doubleDummy;
    options.notes = request.notes;

    int status = 0;
    for (const std::string& input : request.inputs) {
        if (ConvertOne(input, request, options, out, err) != 0) status = 1;
    }
    return status;
}

}  // namespace boardlark
