#pragma once
// Output that waits for the double-dummy analysis: the writers write through it,
// each board's text waits in memory until the board has ended and the deals of
// a batch (full, or at the run's end) are solved in one solver call; the text
// then goes out in order with each analysis at its spot. A board goes out only
// whole: a run that fails or is cancelled in the middle of a board (during its
// analysis, say) leaves that board out, so that its output holds the boards it
// counts. A deal met again in the run (the other room, a repeated board) is
// solved once: its solved table is kept for the rest of the run. Memory is
// bounded by one batch of boards and the tables of the run's deals, never by
// the file. Progress counts deals solved, not boards.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_io.h"
#include "dd/double_dummy.h"
#include "writers/analysis_slot.h"

namespace boardlark::dd {

// New deals a batch holds: one deal takes the solver a fraction of a second
// even on a busy machine, and the run looks for Cancel between solver calls,
// so a cancelled run stops soon and progress moves deal by deal.
inline constexpr std::size_t kNewDealsPerRunBatch = 1;

// Told the deals solved so far and the deals the run has to solve in all.
using AnalysisProgress = std::function<void(int dealsAnalysed, int dealsToAnalyse)>;

// Counts the distinct deals the solver will be given, each once, without
// solving them: the writers write a run through it first.
class DealTally final : public AnalysisSlots {
public:
    void MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout layout) override;
    int Count() const { return static_cast<int>(deals_.size()); }

private:
    std::set<SolverCards> deals_;
};

class DeferredAnalysisOutput final : public TextSink, public AnalysisSlots {
public:
    using Solver = std::function<std::vector<SolverTable>(const std::vector<SolverCards>&)>;

    // progress is told the number of distinct deals analysed so far, out of
    // dealsToAnalyse (as DealTally counts them), at the start and after each
    // deal; solve solves a batch of deals (the solver library unless a test
    // says otherwise).
    DeferredAnalysisOutput(TextSink& out, AnalysisProgress progress, int dealsToAnalyse, Solver solve);

    void Write(std::string_view text) override;
    void MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout layout) override;
    // What was written so far is whole boards: it goes out once its deals are solved.
    void EndBoard() override;

    // Solves the deals still waiting and writes all text out. When the solver
    // fails, the whole boards are written without their analysis and the
    // error thrown. Text written after it (a document's end) goes straight on.
    void Finish();
    // After a failed run: leaves out the board cut short and writes out the
    // whole boards waiting, analysed when the solver allows; never throws.
    void FinishAfterFailure() noexcept;

private:
    struct Spot {
        ShownDeal deal;
        SolverCards cards;
        AnalysisLayout layout;
        std::string textBefore;  // the board's text before the spot, when no spot was waiting
        std::string textAfter;   // what the writers wrote after the spot, up to the next one
    };
    // Where the last whole board ends among the waiting spots: in the text
    // after spot `spot`, `offset` characters in.
    struct BoardEnd {
        std::size_t spot;
        std::size_t offset;
    };

    void SolveAndWrite();
    // Writes the waiting boards up to the last board end, with their analysis
    // or without; what follows it (the board under way) is kept back to be
    // written once that board ends.
    void WriteWholeBoards(bool analysed);
    void LeaveOutTheBoardUnderWay();

    TextSink& out_;
    bool runEnded_ = false;  // nothing waits any more: text goes straight on
    AnalysisProgress progress_;
    int dealsToAnalyse_;
    Solver solve_;
    std::string boardUnderWay_;  // text of the board under way while no spot waits
    std::vector<Spot> waiting_;
    std::optional<BoardEnd> lastBoardEnd_;  // among the waiting spots
    std::vector<SolverCards> unsolved_;  // the waiting deals not yet solved, each once
    std::map<SolverCards, SolverTable> solved_;
    int analysed_ = 0;
};

}  // namespace boardlark::dd
