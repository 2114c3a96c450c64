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
#include "writers/analysis_slot.h"
#include "writers/kind_writer.h"
#include "writers/output_kinds.h"
#include "link/link_decoder.h"
#include "run/output_file.h"
#include "run/option_table.h"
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

std::unique_ptr<LineSource> OpenInput(const RunInput& input) {
    if (input.inMemory) return std::make_unique<MemoryLineSource>(input.text, true);
    if (input.descriptor >= 0) return std::make_unique<FileLineSource>(input.descriptor, input.name, true);
    return std::make_unique<FileLineSource>(input.name, true);
}

// The input is read twice: the checking pass, quick, takes this first share of
// the progress, the conversion the rest.
constexpr double kCheckingShare = 0.2;

// Tells the progress callback how far a pass over the input has come, as a
// share of the whole run from `from` to `to`, when it has grown by a percent;
// stops the run once cancelling is asked for.
class ProgressShares {
public:
    ProgressShares(const RunOptions& options, const LineSource& input, double from, double to)
        : options_(options), input_(input), from_(from), to_(to), lastShare_(from) {}
    void Check() {
        options_.observer.StopIfCancelled();
        if (!options_.observer.reportProgress || input_.TotalBytes() == 0) return;
        const double read = static_cast<double>(input_.LineStart()) / static_cast<double>(input_.TotalBytes());
        const double share = from_ + (to_ - from_) * read;
        if (share < lastShare_ + 0.01) return;
        lastShare_ = share;
        options_.observer.reportProgress(share);
    }

private:
    const RunOptions& options_;
    const LineSource& input_;
    double from_;
    double to_;
    double lastShare_;
};

// The conversion's pass over the input: the share after the checking pass's.
class RunWatch : public ProgressShares {
public:
    RunWatch(const RunOptions& options, const LineSource& input) : ProgressShares(options, input, kCheckingShare, 1) {}
};

// Runs the pre-pass checks over the whole input before any output is written,
// so that a bad board label fails the run at the same point whatever its place
// in the file. A file error or a link that carries no lin ends the run at
// once, before the output is touched; any other failure is handed back to be
// raised once the output file is open.
std::exception_ptr CheckInput(const RunInput& runInput, const RunOptions& options) {
    const std::unique_ptr<LineSource> input = OpenInput(runInput);
    // The checking pass can take a while on a large file: cancelling stops it
    // too, and the progress moves from its start.
    ProgressShares progress(options, *input, 0, kCheckingShare);
    const std::function<void()> stopWhenCancelled = [&progress] { progress.Check(); };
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

}  // namespace

std::string FolderOf(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

namespace {

constexpr std::size_t kLongestLineKept = std::size_t{1} << 20;

// Reads one unit of the input as a file of its own would be read: from fresh
// state, through a pre-pass of its own. Hands each board to onBoard (the
// state holds it), until onBoard returns false; returns false then.
template <typename OnBoard>
bool ReadBoards(LineSource& unit, const RunOptions& options, RunWatch& watch, OnBoard onBoard) {
    ConversionState state;
    NormalisedLineSource normalised(unit);
    state.InFile = NormalisedInput([&normalised](std::string& line) { return normalised.Next(line); });
    ResetForRun(state);

    // A kind that keeps the seats as recorded is read unturned.
    const int rotation = KindTakesOption(options.outputKind, RunOption::kSeat) ? options.ShownRotation() : 0;
    std::string line;  // the line read; after the swap, the line before, whose room is used again
    while (!state.InFile.AtEnd()) {
        watch.Check();
        state.InFile.ReadLineInto(line);
        state.CurrentLine.Swap(line);
        // The room of an ordinary line is used again; that of a very long one
        // (a header's results) is given back rather than kept for the run.
        if (line.capacity() > kLongestLineKept) std::string().swap(line);
        if (ParseRecordLine(state, rotation) && !onBoard(state)) return false;
    }
    return true;
}

// The boards of the input, unit by unit, to the writer. Counts the boards
// written in boardsWritten, which a failure leaves as it stands; after each
// board tells the analysis (when there is one) that the board is whole.
void ConvertLinesCounting(LineSource& input, const RunOptions& options, KindWriter& writer,
                          AnalysisSlots* analysis, int& boardsWritten) {
    RunWatch watch(options, input);
    InputUnits units(input);
    while (units.NextUnit()) {
        writer.BeginUnit();
        ReadBoards(units.Lines(), options, watch, [&](const ConversionState& board) {
            try {
                writer.Write(board);
            } catch (InvalidIntegerError& error) {
                error.SetBoardLabel(board.BoardNo);  // the window names the board
                throw;
            }
            ++boardsWritten;
            if (analysis != nullptr) analysis->EndBoard();
            return true;
        });
    }
}

// Output that goes nowhere: the counting pass needs only what the writers mark.
class DiscardedText final : public TextSink {
public:
    void Write(std::string_view) override {}
};

// The distinct deals the solver will be given, found by the writers run once
// over the input into nothing, so that the analysis counts towards a known
// total. Only a run with the analysis pays for it, and the solver takes far
// longer than this pass.
int CountDealsToAnalyse(LineSource& input, const RunOptions& options) {
    RunOptions counting = options;
    counting.observer.reportProgress = nullptr;  // the bar follows the conversion itself
    DiscardedText nothing;
    int boards = 0;
    return DealsToAnalyse([&](AnalysisSlots& tally) {
        const std::unique_ptr<KindWriter> writer = MakeWriterOfKind(counting, {nothing, &tally});
        ConvertLinesCounting(input, counting, *writer, nullptr, boards);
    });
}

// A failed run of a kind that writes one document keeps a document that can
// be read: the boards it wrote, then why it stopped. Writing that end may fail
// in turn (a full disk): the run's own failure is what is reported.
void EndAfterFailure(KindWriter& writer, const BoardlarkError& failure) {
    try {
        writer.End(&failure.message());
    } catch (const std::exception&) {
    }
}

}  // namespace

int ConvertLines(LineSource& input, const RunOptions& options, TextSink& output, AnalysisSlots* analysis) {
    int boardsWritten = 0;
    const std::unique_ptr<KindWriter> writer = MakeWriterOfKind(options, {output, analysis});
    ConvertLinesCounting(input, options, *writer, analysis, boardsWritten);
    return boardsWritten;
}

bool HoldsABoard(const RunInput& runInput) {
    const std::unique_ptr<LineSource> input = OpenInput(runInput);
    const RunOptions options;
    RunWatch watch(options, *input);
    InputUnits units(*input);
    const auto stopAtTheFirst = [](const ConversionState&) { return false; };
    while (units.NextUnit()) {
        if (!ReadBoards(units.Lines(), options, watch, stopAtTheFirst)) return true;
    }
    return false;
}

RunResult RunConversion(const std::string& inputName, const std::string& outputName,
                        const RunOptions& options) {
    return RunConversion(RunInput::FromFile(inputName), outputName, options);
}

namespace {

// Converts the input through the stages, counting the boards written in
// boardsWritten; a failure leaves in the stages what the writers had written,
// handed on when the stages go.
void ConvertInto(const RunInput& runInput, const RunOptions& options, OutputStages& stages, int& boardsWritten) {
    const int dealsToAnalyse = options.doubleDummy ? CountDealsToAnalyse(*OpenInput(runInput), options) : 0;
    const std::unique_ptr<LineSource> input = OpenInput(runInput);
    RunAnalysis analysis(options, stages, dealsToAnalyse);  // one for the run: each deal is solved once
    const WriterOutput output = analysis.WritersOutput();
    const std::unique_ptr<KindWriter> writer = MakeWriterOfKind(options, output);
    try {
        ConvertLinesCounting(*input, options, *writer, output.analysis, boardsWritten);
        if (options.doubleDummy && options.observer.reportPhase)
            options.observer.reportPhase(RunPhase::FinishingAnalysis);
        analysis.Finish();
        writer->End(nullptr);
    } catch (const BoardlarkError& failure) {
        analysis.FinishAfterFailure();
        EndAfterFailure(*writer, failure);
        throw;
    }
    if (options.observer.recordInputFolder && runInput.IsNamedFile())
        options.observer.recordInputFolder(FolderOf(runInput.name));
    stages.Finish();
}

}  // namespace

RunResult RunConversion(const RunInput& runInput, const std::string& outputName, const RunOptions& options) {
    if (runInput.IsNamedFile()) RefuseOutputOverInput(runInput.name, outputName);
    const std::exception_ptr inputFailure = CheckInput(runInput, options);

    OutputFile output(outputName, options.Appends(), options.MergesPlay());
    RunResult result;
    try {
        OutputStages stages(output.Sink(), output.MergesPlay());
        if (options.Appends()) output.CarryEarlierText(stages);
        if (inputFailure) std::rethrow_exception(inputFailure);
        ConvertInto(runInput, options, stages, result.boardsWritten);
    } catch (BoardlarkError& error) {
        error.SetOutputLeft(output.EndAfterFailure(result.boardsWritten), result.boardsWritten);
        throw;
    } catch (...) {
        output.EndAfterFailure(result.boardsWritten);
        throw;
    }
    // A run that found no board has nothing to put in the place of a listing.
    result.outputFate = result.boardsWritten == 0 ? output.CommitUnlessEmpty() : output.Commit();
    return result;
}

RunResult RunConversion(const RunInput& runInput, TextSink& output, const RunOptions& options) {
    const std::exception_ptr inputFailure = CheckInput(runInput, options);
    RunResult result;
    try {
        if (inputFailure) std::rethrow_exception(inputFailure);
        OutputStages stages(output, options.MergesPlay());
        ConvertInto(runInput, options, stages, result.boardsWritten);
    } catch (BoardlarkError& error) {
        // Past the failures that stop a run before its output, the sink holds
        // what was written, as a new output file would; without a board that
        // is nothing to keep.
        error.SetOutputLeft(result.boardsWritten == 0 ? OutputFate::kNotCreated : OutputFate::kWritten,
                            result.boardsWritten);
        throw;
    }
    return result;
}

RunInput RunInput::Of(const InputSource& source, int spooledDescriptor) {
    switch (source.kind) {
        case InputSource::Kind::kFile:
            return FromFile(source.text);
        case InputSource::Kind::kStandardInput:
            return FromDescriptor(source.Label(), spooledDescriptor);
        case InputSource::Kind::kLink:
        case InputSource::Kind::kPastedText:
            break;
    }
    return FromText(source.Label(), source.text);
}

}  // namespace boardlark
