/*
 * With the double-dummy build, RunAnalysis puts a DeferredAnalysisOutput between the writers and
 * the output when options.doubleDummy is set; the writers write to it, EndBoard marks each whole
 * board, and Finish or, from the destructor, FinishAfterFailure drains it once. Without that build
 * every call passes straight through, and asking for the analysis throws at construction.
 */
#include "run/run_analysis.h"

#include <utility>
#include <vector>

#include "base/errors.h"

#ifdef BOARDLARK_WITH_DD
#include "dd/deferred_analysis.h"
#endif

namespace boardlark {

#ifdef BOARDLARK_WITH_DD

namespace {

// The solver library, stopped between its calls once Cancel is asked for: a
// call takes one round of the cores, well under a second even on a busy machine.
dd::DeferredAnalysisOutput::Solver CancellableSolver(const RunObserver& observer) {
    // The observer is captured by copy; the solver calls StopIfCancelled between its calls, so a
    // Cancel takes effect there.
    return [observer](const std::vector<dd::SolverCards>& deals) {
        return dd::SolveTables(deals, [&observer] { observer.StopIfCancelled(); });
    };
}

}  // namespace

struct RunAnalysis::Deferred {
    Deferred(TextSink& out, const RunObserver& observer, int dealsToAnalyse)
        : output(out, observer.reportAnalysisProgress, dealsToAnalyse, CancellableSolver(observer)) {}
    dd::DeferredAnalysisOutput output;
    bool finished = false;
};

bool IsDoubleDummyAvailable() { return true; }

RunAnalysis::RunAnalysis(const RunOptions& options, TextSink& output, int dealsToAnalyse) : output_(output) {
    if (!options.doubleDummy) return;
    deferred_ = std::make_unique<Deferred>(output, options.observer, dealsToAnalyse);
}

WriterOutput RunAnalysis::WritersOutput() {
    if (!deferred_) return {output_, nullptr};
    return {deferred_->output, &deferred_->output};
}

void RunAnalysis::EndBoard() {
    if (deferred_) deferred_->output.EndBoard();
}

RunAnalysis::~RunAnalysis() { FinishAfterFailure(); }

void RunAnalysis::Finish() {
    if (!deferred_) return;
    // Marked before draining, so that if Finish throws, the destructor does not drain the same
    // output a second time.
    deferred_->finished = true;
    deferred_->output.Finish();
}

void RunAnalysis::FinishAfterFailure() {
    // Skipped when there is no analysis or when Finish or an earlier call already drained it.
    if (!deferred_ || deferred_->finished) return;
    deferred_->finished = true;
    deferred_->output.FinishAfterFailure();
}

int DealsToAnalyse(const std::function<void(AnalysisSlots& tally)>& convert) {
    dd::DealTally tally;
    try {
        // Runs the writers with the tally as their analysis; a BoardlarkError ends the count at
        // the failing board and is swallowed, so the count holds the deals before it.
        convert(tally);
    } catch (const RunCancelledError&) {
        throw;
    } catch (const BoardlarkError&) {
        // The conversion fails at the same board: it gets as far as the count did.
    }
    return tally.Count();
}

#else

struct RunAnalysis::Deferred {};

bool IsDoubleDummyAvailable() { return false; }

RunAnalysis::RunAnalysis(const RunOptions& options, TextSink& output, int) : output_(output) {
    if (options.doubleDummy) throw BoardlarkError("Double-dummy analysis is not available in this build");
}

WriterOutput RunAnalysis::WritersOutput() { return {output_, nullptr}; }

void RunAnalysis::EndBoard() {}

RunAnalysis::~RunAnalysis() = default;

void RunAnalysis::Finish() {}

void RunAnalysis::FinishAfterFailure() {}

// Returns 0 without running convert, since this build analyses nothing.
int DealsToAnalyse(const std::function<void(AnalysisSlots&)>&) { return 0; }

#endif

}  // namespace boardlark
