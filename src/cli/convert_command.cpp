#include "cli/convert_command.h"

#include <unistd.h>

#include <cerrno>

#include "base/errors.h"
#include "base/scratch_file.h"
#include "base/text_io.h"
#include "cli/standard_streams.h"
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

// Standard input is spooled into a scratch file, so that the run can read it
// twice (checked, then converted) with memory bounded by a block.
template <typename Output>
RunResult RunOne(const InputSource& input, Output& output, const RunOptions& options) {
    if (input.kind == InputSource::Kind::kStandardInput) {
        ScratchFile spooled;
        spooled.Fill(STDIN_FILENO, input.Label());
        return RunConversion(RunInput::Of(input, spooled.Descriptor()), output, options);
    }
    return RunConversion(RunInput::Of(input), output, options);
}

// Output for standard output is staged in a scratch file and copied out once
// the run has ended well, so that a failed run prints nothing.
RunResult RunToStandardOutput(const InputSource& input, const RunOptions& options, std::ostream& out) {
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

int ConvertOne(const InputSource& input, const ConversionRequest& request, bool quiet, RunOptions options,
               std::ostream& out, std::ostream& err) {
    const bool toStandardOutput = request.output == "-" || (request.output.empty() && !input.HasFileName());
    AnalysisProgressLine progress(err);
    if (options.doubleDummy && isatty(STDERR_FILENO))
        options.observer.reportAnalysisProgress = [&progress](int deals, int) { progress.Show(deals); };
    try {
        const std::string outputName = request.output.empty() ? ProposeOutputName(input.text, options.outputKind)
                                                              : request.output;
        RunResult result;
        if (toStandardOutput) {
            result = RunToStandardOutput(input, options, out);
        } else {
            result = RunOne(input, outputName, options);
        }
        progress.Clear();
        if (!quiet)
            err << RunOutcomeLine(input.Label(), toStandardOutput ? "standard output" : outputName, result) << "\n";
        return 0;
    } catch (const BoardlarkError& error) {
        progress.Clear();
        err << "boardlark: " << RunFailureLine(input.Label(), error.message()) << "\n";
        return 1;
    }
}

}  // namespace

int RunConvert(const ConversionRequest& request, bool quiet, std::ostream& out, std::ostream& err) {
    RunOptions options;
    try {
        options = CheckRequest(request);
    } catch (const RequestRefusedError& refused) {
        err << "boardlark: " << refused.message() << "\n";
        if (refused.pointsToUsage()) err << "Run 'boardlark convert --help' for usage.\n";
        return 2;
    }
    int status = 0;
    for (const InputSource& input : request.inputs) {
        if (ConvertOne(input, request, quiet, options, out, err) != 0) status = 1;
    }
    return status;
}

}  // namespace boardlark
