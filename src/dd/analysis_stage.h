#pragma once
// Double-dummy analysis as a stage of the run: each board's writer asks it
// for the analysis at the board's spot, and the stage solves the board's deal
// then, unless the run met the deal before (the other room, a repeated
// board): each distinct deal is solved once a run, in a solver call of its
// own that takes its strains over the cores, and the run looks for Cancel
// between calls. The board's text passes through the stage and goes out only
// whole, at the board's end: a run that fails or is cancelled in the middle
// of a board (during its analysis, say) leaves that board out, so that its
// output holds the boards it counts. Memory is bounded by one board's text
// and the tables of the run's deals, never by the file. Progress counts deals
// solved, not boards.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_io.h"
#include "dd/double_dummy.h"
#include "writers/analysis_slot.h"

namespace boardlark::dd {

// Told the deals solved so far and the deals the run has to solve in all.
using AnalysisProgress = std::function<void(int dealsAnalysed, int dealsToAnalyse)>;

// Counts the distinct deals the solver will be given, each once, without
// solving them.
class DealTally {
public:
    void Add(const ShownDeal& deal);
    int Count() const { return static_cast<int>(deals_.size()); }

private:
    std::set<SolverCards> deals_;
};

class AnalysisStage final : public TextSink, public AnalysisSlots {
public:
    using Solver = std::function<std::vector<SolverTable>(const std::vector<SolverCards>&)>;

    // progress is told the number of distinct deals analysed so far, out of
    // dealsToAnalyse (as DealTally counts them), at the start and after each
    // deal; solve solves deals (the solver library unless a test says
    // otherwise). The whole boards go to out.
    AnalysisStage(TextSink& out, AnalysisProgress progress, int dealsToAnalyse, Solver solve);

    void Write(std::string_view text) override;
    std::string AnalysisAt(const ShownDeal& deal, AnalysisLayout layout) override;
    // What was written so far is whole boards: it goes out.
    void EndBoard() override;

    // The run has ended well: what was written goes out, and what is written
    // after it (a document's end) goes straight on.
    void Finish();
    // After a failed run: the board cut short stays out, and what is written
    // after it goes straight on. Never throws.
    void FinishAfterFailure() noexcept;

private:
    const SolverTable& TableOf(const SolverCards& cards);

    TextSink& out_;
    bool runEnded_ = false;  // nothing is held any more: text goes straight on
    AnalysisProgress progress_;
    int dealsToAnalyse_;
    Solver solve_;
    std::string boardUnderWay_;
    std::map<SolverCards, SolverTable> solved_;
    int analysed_ = 0;
};

}  // namespace boardlark::dd
