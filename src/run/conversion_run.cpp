#include "run/conversion_run.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "run/run_analysis.h"
#include "base/errors.h"
#include "base/line_source.h"
#include "base/text_io.h"
#include "lin/conversion_state.h"
#include "lin/input_units.h"
#include "lin/prepass.h"
#include "lin/record_parser.h"
#include "writers/output_kinds.h"
#include "link/link_decoder.h"
#include "run/output_file.h"
#include "run/output_stages.h"

namespace boardlark {

namespace fs = std::filesystem;

namespace {

// The input must never be overwritten: the same file reached by another name,
// a link or a relative path counts as the same file.
void RefuseOutputOverInput(const std::string& inputName, const std::string& outputName) {
    // A name holding a NUL would be compared cut short: refused first, whole.
    CheckedFileName(inputName);
    CheckedFileName(outputName);
    std::error_code error;
    bool same = fs::equivalent(inputName, outputName, error);
    if (error) {
        const fs::path input = fs::weakly_canonical(inputName, error);
        const fs::path output = error ? fs::path() : fs::weakly_canonical(outputName, error);
        same = !error && input == output;
    }
    if (same) throw FileError("The output file is the input file", outputName);
}

// Hands the board to the writer of the output kind; false when the kind writes nothing.
void WriteBoard(ConversionState& state, const RunOptions& options) {
    FactsOfKind(options.outputKind).write(state, options);
}

std::unique_ptr<LineSource> OpenInput(const RunInput& input) {
    if (input.inMemory) return std::make_unique<MemoryLineSource>(input.text, true);
    if (input.descriptor >= 0) return std::make_unique<FileLineSource>(input.descriptor, input.name, true);
    return std::make_unique<FileLineSource>(input.name, true);
}

// Runs the pre-pass checks over the whole input before any output is written,
// so that a bad board label fails the run at the same point whatever its place
// in the file. A file error or a link that carries no lin ends the run at
// once, before the output is touched; any other failure is handed back to be
// raised once the output file is open.
std::exception_ptr CheckInput(const RunInput& runInput, const RunOptions& options) {
    const std::unique_ptr<LineSource> input = OpenInput(runInput);
    // The checking pass can take a while on a large file: cancelling stops it too.
    const std::function<void()> stopWhenCancelled = [&options] { options.observer.StopIfCancelled(); };
    try {
        CheckLinInput(*input, stopWhenCancelled);
    } catch (const FileError&) {
        throw;
    } catch (const RunCancelledError&) {
        throw;
    } catch (const LinkWithoutLinError&) {
        throw;
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Tells the progress callback the share read, when it has grown by a percent,
// and stops the run once cancelling is asked for.
class RunWatch {
public:
    RunWatch(const RunOptions& options, const LineSource& input) : options_(options), input_(input) {}
    void Check() {
        options_.observer.StopIfCancelled();
        if (!options_.observer.reportProgress || input_.TotalBytes() == 0) return;
        const double share = static_cast<double>(input_.LineStart()) / static_cast<double>(input_.TotalBytes());
        if (share < lastShare_ + 0.01) return;
        lastShare_ = share;
        options_.observer.reportProgress(share);
    }

private:
    const RunOptions& options_;
    const LineSource& input_;
    double lastShare_ = 0;
};

}  // namespace

std::string FolderOf(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

bool IsOutputKindAvailable(OutputKind) { return true; }

namespace {

constexpr std::size_t kLongestLineKept = std::size_t{1} << 20;

// One unit of the input, converted as a file of its own would be: from fresh
// state, through a pre-pass of its own.
// boardsBefore: what the units before this one wrote.
int ConvertUnit(LineSource& unit, const RunOptions& options, TextSink& output, const AnalysisHook& attachAnalysis,
                RunWatch& watch, int boardsBefore) {
    ConversionState state;
    state.NoLevelBefore = true;
    NormalisedLineSource normalised(unit);
    state.InFile = NormalisedInput([&normalised](std::string& line) { return normalised.Next(line); });
    state.OutFile = &output;
    attachAnalysis(state);  // double dummy: writers write through it
    ResetForRun(state);

    int boardsWritten = 0;
    // A kind that keeps the seats as recorded is read unturned.
    const int rotation = FactsOfKind(options.outputKind).takesRotation ? options.ShownRotation() : 0;
    std::string line;  // the line read; after the swap, the line before, whose room is used again
    while (!state.InFile.AtEnd()) {
        watch.Check();
        state.InFile.ReadLineInto(line);
        state.CurrentLine.Swap(line);
        // The room of an ordinary line is used again; that of a very long one
        // (a header's results) is given back rather than kept for the run.
        if (line.capacity() > kLongestLineKept) std::string().swap(line);
        if (!ParseRecordLine(state, rotation)) continue;
        state.RunBoardsBefore = boardsBefore + boardsWritten;
        try {
            WriteBoard(state, options);
        } catch (InvalidIntegerError& error) {
            error.SetBoardLabel(state.BoardNo);  // the window names the board
            throw;
        }
        ++boardsWritten;
    }
    return boardsWritten;
}

}  // namespace

int ConvertLines(LineSource& input, const RunOptions& options, TextSink& output, const AnalysisHook& attachAnalysis) {
    RunWatch watch(options, input);
    InputUnits units(input);
    int boardsWritten = 0;
    while (units.NextUnit())
        boardsWritten += ConvertUnit(units.Lines(), options, output, attachAnalysis, watch, boardsWritten);
    return boardsWritten;
}

int ConvertLines(LineSource& input, const RunOptions& options, TextSink& output) {
    RunAnalysis analysis(options, output);  // one for the run, so the solver takes deals in batches
    const int boardsWritten =
        ConvertLines(input, options, output, [&analysis](ConversionState& state) { analysis.Attach(state); });
    if (options.doubleDummy && options.observer.reportPhase) options.observer.reportPhase(RunPhase::FinishingAnalysis);
    analysis.Finish();
    if (const DocumentEnd endDocument = FactsOfKind(options.outputKind).endDocument) endDocument(output, boardsWritten);
    return boardsWritten;
}

int ConvertText(std::string_view lin, const RunOptions& options, TextSink& output) {
    MemoryLineSource input(lin, true);
    OutputStages stages(output, options.MergesPlay(), nullptr);
    const int boards = ConvertLines(input, options, stages);
    stages.Finish();
    return boards;
}

RunResult RunConversion(const std::string& inputName, const std::string& outputName,
                        const RunOptions& options) {
    return RunConversion(RunInput::FromFile(inputName), outputName, options);
}

namespace {

// Converts the input through the stages; a failure leaves in them what the
// writers had written, handed on when the stages go.
int ConvertInto(const RunInput& runInput, const RunOptions& options, OutputStages& stages) {
    const std::unique_ptr<LineSource> input = OpenInput(runInput);
    const int boards = ConvertLines(*input, options, stages);
    if (options.observer.recordInputFolder && runInput.IsNamedFile())
        options.observer.recordInputFolder(FolderOf(runInput.name));
    stages.Finish();
    return boards;
}

}  // namespace

RunResult RunConversion(const RunInput& runInput, const std::string& outputName, const RunOptions& options) {
    if (runInput.IsNamedFile()) RefuseOutputOverInput(runInput.name, outputName);
    const std::exception_ptr inputFailure = CheckInput(runInput, options);

    OutputFile output(outputName, options.Appends(), options.MergesPlay());
    RunResult result;
    try {
        OutputStages stages(output.Sink(), output.MergesPlay(), options.wantDisplayLines ? &result.displayLines : nullptr);
        if (options.Appends()) output.CarryEarlierText(stages);
        if (inputFailure) std::rethrow_exception(inputFailure);
        result.boardsWritten = ConvertInto(runInput, options, stages);
    } catch (...) {
        output.EndAfterFailure();
        throw;
    }
    output.Commit();
    return result;
}

RunResult RunConversion(const RunInput& runInput, TextSink& output, const RunOptions& options) {
    const std::exception_ptr inputFailure = CheckInput(runInput, options);
    if (inputFailure) std::rethrow_exception(inputFailure);
    RunResult result;
    OutputStages stages(output, options.MergesPlay(), options.wantDisplayLines ? &result.displayLines : nullptr);
    result.boardsWritten = ConvertInto(runInput, options, stages);
    return result;
}

}  // namespace boardlark
