#pragma once
// Output that waits for the double-dummy analysis: the writers write through it,
// each board's text waits in memory from the board's analysis spot on until a
// batch of new deals is full (or the run ends), then the batch is solved in one
// solver call and the text goes out in order with each analysis at its spot.
// A deal met again in the run (the other room, a repeated board) is solved
// once: its solved table is kept for the rest of the run. Memory is bounded by
// one batch of boards and the tables of the run's deals, never by the file.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_io.h"
#include "dd/double_dummy.h"
#include "writers/analysis_slot.h"

namespace boardlark::dd {

// New deals a batch holds: a batch takes the solver well under a second on
// two cores, so a cancelled run stops soon and progress moves deal by deal.
inline constexpr std::size_t kNewDealsPerRunBatch = 2;

class DeferredAnalysisOutput final : public TextSink, public AnalysisSlots {
public:
    using Solver = std::function<std::vector<SolverTable>(const std::vector<SolverCards>&)>;

    // progress is told the number of deals analysed so far after each deal;
    // solve solves a batch of deals (the solver library unless a test says otherwise).
    DeferredAnalysisOutput(TextSink& out, std::function<void(int)> progress, Solver solve = SolveTables);

    void Write(std::string_view text) override;
    void MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout layout) override;

    // Solves the deals still waiting and writes all text out. When the solver
    // fails, the text is written without their analysis and the error thrown.
    void Finish();
    // After a failed run: writes out what is waiting, analysed when the solver
    // allows; never throws.
    void FinishAfterFailure() noexcept;

private:
    struct Spot {
        ShownDeal deal;
        SolverCards cards;
        AnalysisLayout layout;
        std::string textAfter;  // what the writers wrote after the spot, up to the next one
    };

    void SolveAndWrite();
    void WriteAnalysis(const Spot& spot);
    void WriteWithoutAnalysis();

    TextSink& out_;
    std::function<void(int)> progress_;
    Solver solve_;
    std::vector<Spot> waiting_;
    std::vector<SolverCards> unsolved_;  // the waiting deals not yet solved, each once
    std::map<SolverCards, SolverTable> solved_;
    int analysed_ = 0;
};

}  // namespace boardlark::dd
