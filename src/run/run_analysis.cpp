#include "run/run_analysis.h"

#include <utility>
#include <vector>

#include "base/errors.h"

#ifdef BOARDLARK_WITH_DD
#include "dd/analysis_stage.h"
#endif

namespace boardlark {

#ifdef BOARDLARK_WITH_DD

namespace {

// The solver library, stopped between its calls once Cancel is asked for: a
// call takes one round of the cores, well under a second even on a busy machine.
dd::AnalysisStage::Solver CancellableSolver(const RunObserver& observer) {
    return [observer](const std::vector<dd::SolverCards>& deals) {
        return dd::SolveTables(deals, [&observer] { observer.StopIfCancelled(); });
    };
}

}  // namespace

struct RunAnalysis::Stage {
    Stage(TextSink& out, const RunObserver& observer, int dealsToAnalyse)
        : analysis(out, observer.reportAnalysisProgress, dealsToAnalyse, CancellableSolver(observer)) {}
    dd::AnalysisStage analysis;
    bool finished = false;
};

bool IsDoubleDummyAvailable() { return true; }

RunAnalysis::RunAnalysis(const RunOptions& options, TextSink& output, int dealsToAnalyse) : output_(output) {
    if (!options.doubleDummy) return;
    stage_ = std::make_unique<Stage>(output, options.observer, dealsToAnalyse);
}

WriterOutput RunAnalysis::WritersOutput() {
    if (!stage_) return {output_, nullptr};
    return {stage_->analysis, &stage_->analysis};
}

void RunAnalysis::EndBoard() {
    if (stage_) stage_->analysis.EndBoard();
}

RunAnalysis::~RunAnalysis() { FinishAfterFailure(); }

void RunAnalysis::Finish() {
    if (!stage_) return;
    stage_->finished = true;
    stage_->analysis.Finish();
}

void RunAnalysis::FinishAfterFailure() {
    if (!stage_ || stage_->finished) return;
    stage_->finished = true;
    stage_->analysis.FinishAfterFailure();
}

int DealsToAnalyse(const std::function<void(const std::function<void(const ShownDeal&)>& count)>& read) {
    dd::DealTally tally;
    try {
        read([&tally](const ShownDeal& deal) { tally.Add(deal); });
    } catch (const RunCancelledError&) {
        throw;
    } catch (const BoardlarkError&) {
        // The conversion fails at the same board: it gets as far as the count did.
    }
    return tally.Count();
}

#else

struct RunAnalysis::Stage {};

bool IsDoubleDummyAvailable() { return false; }

RunAnalysis::RunAnalysis(const RunOptions& options, TextSink& output, int) : output_(output) {
    if (options.doubleDummy) throw BoardlarkError("Double-dummy analysis is not available in this build");
}

WriterOutput RunAnalysis::WritersOutput() { return {output_, nullptr}; }

void RunAnalysis::EndBoard() {}

RunAnalysis::~RunAnalysis() = default;

void RunAnalysis::Finish() {}

void RunAnalysis::FinishAfterFailure() {}

int DealsToAnalyse(const std::function<void(const std::function<void(const ShownDeal&)>&)>&) { return 0; }

#endif

}  // namespace boardlark
