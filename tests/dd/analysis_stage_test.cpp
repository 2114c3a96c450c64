// The analysis stage lets out whole boards only: a run stopped in the middle
// of a board (Cancel during its analysis, a failure after it) leaves that
// board out, so that the output holds the boards the run counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text_io.h"
#include "dd/analysis_text.h"
#include "dd/analysis_stage.h"

namespace boardlark::dd {
namespace {

// One suit a hand, the suits turned by `turn` seats: each turn a new deal.
ShownDeal OneSuitEach(int turn) {
    ShownDeal deal;
    for (int seat = 1; seat <= 4; ++seat)
        deal.holdings[static_cast<std::size_t>(seat)][static_cast<std::size_t>((seat + turn - 1) % 4 + 1)] =
            "AKQJT98765432";
    deal.dealer = "North";
    deal.vulnerability = "None";
    deal.cardsNamed = 52;
    return deal;
}

std::string Grid(int turn) { return TextAnalysisGrid(AnalysisOf(SolverTable{}, OneSuitEach(turn))); }

TEST(AnalysisStage, ARunStoppedInTheMiddleOfABoardLeavesOnlyTheWholeBoards) {
    const struct {
        const char* name;
        int failingSolve;      // the solver call that is cancelled; 0 for none
        bool failsAfterSpot;   // the writer fails after the board's analysis spot
    } rows[] = {
        {"cancelled during the second board's analysis", 2, false},
        {"failed after the second board's analysis spot", 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StringSink out;
        int solves = 0;
        AnalysisStage analysis(out, nullptr, 2, [&](const std::vector<SolverCards>& deals) {
            if (++solves == row.failingSolve) throw RunCancelledError();
            return std::vector<SolverTable>(deals.size(), SolverTable{});
        });
        analysis.Write("Board 1\r\n");
        analysis.Write(analysis.AnalysisAt(OneSuitEach(0), AnalysisLayout::kTextGrid));
        analysis.Write("Auction 1\r\n");
        analysis.EndBoard();
        EXPECT_EQ(out.Text(), "Board 1\r\n" + Grid(0) + "Auction 1\r\n") << "a whole board goes out at its end";

        analysis.Write("Board 2\r\n");
        try {
            analysis.Write(analysis.AnalysisAt(OneSuitEach(1), AnalysisLayout::kTextGrid));
            analysis.Write("Auction 2\r\n");
            if (row.failsAfterSpot) throw BoardlarkError("'A' is not a valid integer value");
            ADD_FAILURE() << "the run went on";
        } catch (const BoardlarkError&) {
        }
        analysis.Write("what the board's writer held\r\n");
        analysis.FinishAfterFailure();
        EXPECT_EQ(out.Text(), "Board 1\r\n" + Grid(0) + "Auction 1\r\n");
    }
}

}  // namespace
}  // namespace boardlark::dd
