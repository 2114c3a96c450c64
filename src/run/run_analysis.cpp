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

RunAnalysis::RunAnalysis(const RunOptions& options, TextSink& output, int dealsToAnalyse) {
    if (!options.doubleDummy) return;
    deferred_ = std::make_unique<Deferred>(output, options.observer, dealsToAnalyse);
}

void RunAnalysis::Attach(ConversionState& state) {
    if (!deferred_) return;
    state.OutFile = &deferred_->output;
    state.Analysis = &deferred_->output;
}

RunAnalysis::~RunAnalysis() {
    if (deferred_ && !deferred_->finished) deferred_->output.FinishAfterFailure();
}

void RunAnalysis::Finish() {
    if (!deferred_) return;
    deferred_->finished = true;
    deferred_->output.Finish();
}

int DealsToAnalyse(const std::function<void(const std::function<void(ConversionState&)>& attach)>& convert) {
    dd::DealTally tally;
    try {
        convert([&tally](ConversionState& state) { state.Analysis = &tally; });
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

RunAnalysis::RunAnalysis(const RunOptions& options, TextSink&, int) {
    if (options.doubleDummy) throw BoardlarkError("Double-dummy analysis is not available in this build");
}
void RunAnalysis::Attach(ConversionState&) {}

RunAnalysis::~RunAnalysis() = default;

void RunAnalysis::Finish() {}

int DealsToAnalyse(const std::function<void(const std::function<void(ConversionState&)>&)>&) { return 0; }

#endif

}  // namespace boardlark
