// The solver library is loaded only by a run that analyses a deal: on a machine
// without it every kind converts and verifies, and --dd says what to install.
// Each deal is solved once a run, in batches of new deals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dd/analysis_text.h"
#include "dd/analysis_stage.h"
#include "writers/output_kinds.h"
#include "../unit/child_process.h"
#include "../unit/test_support.h"

namespace boardlark {
namespace {

using testing::ChildOutcome;
using testing::ReadFileBytes;
using testing::RunInChild;
using testing::ScratchDir;

const std::string kBoard =
    "qx|o1|md|3S962HAJ7DKT82CJ75,ST5HQ9863DA943CKQ,SK843HT542DJ6C863,|sv|o|"
    "mb|p|mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||pc|SK|pc|S2|pc|S5|pc|S7|\r\n";

// Runs the program inside folder, where loading the solver library fails when
// withoutSolver is set.
ChildOutcome RunProgramIn(const ScratchDir& folder, const std::vector<std::string>& args, bool withoutSolver) {
    return RunInChild({}, [&] {
        if (chdir(folder.Path().c_str()) != 0) return testing::kCannotArrange;
        if (withoutSolver) setenv("BOARDLARK_DDS_LIBRARY", "/nonexistent/libdds.so.0", 1);
        return testing::ExecProgram(args);
    });
}

TEST(SolverLoading, WithoutTheSolverEverythingButDdWorks) {
    ScratchDir dir;
    dir.Write("in.lin", kBoard);
    for (int kind = 0; KindOfNumber(kind).has_value(); ++kind) {
        const std::string to = std::to_string(kind);
        const ChildOutcome with = RunProgramIn(dir, {"convert", "-q", "--play", "--to", to, "-o", "with", "in.lin"}, false);
        const ChildOutcome without =
            RunProgramIn(dir, {"convert", "-q", "--play", "--to", to, "-o", "without", "in.lin"}, true);
        EXPECT_EQ(without.status, 0) << kind;
        EXPECT_EQ(without.err, "") << kind;
        EXPECT_EQ(ReadFileBytes(dir.File("without")), ReadFileBytes(dir.File("with"))) << kind;
    }
    const ChildOutcome verified = RunProgramIn(dir, {"verify", "in.lin"}, true);
    EXPECT_EQ(verified.status, RunProgramIn(dir, {"verify", "in.lin"}, false).status);
    EXPECT_EQ(verified.err, "");

    for (const char* kind : {"text", "pbn"}) {
        const ChildOutcome dd = RunProgramIn(dir, {"convert", "-q", "--dd", "--to", kind, "-o", "dd", "in.lin"}, true);
        EXPECT_EQ(dd.status, 1);
        EXPECT_EQ(dd.err,
                  "boardlark: in.lin: The double-dummy analysis needs the solver library /nonexistent/libdds.so.0, "
                  "which cannot be loaded: install the Debian package libdds0\n");
    }
}

// A deal where each seat holds one whole suit, turned by `turn` seats.
ShownDeal SuitPerSeat(int turn) {
    ShownDeal deal;
    for (int seat = 1; seat <= 4; ++seat)
        deal.holdings[static_cast<std::size_t>(seat)][static_cast<std::size_t>((seat + turn - 1) % 4 + 1)] =
            "AKQJT98765432";
    deal.cardsNamed = 52;
    return deal;  // no dealer: the analysis has no par, so the test needs no solver
}

TEST(SolverLoading, ADealMetAgainIsSolvedOnceEachDealInACallOfItsOwnAndCounted) {
    const std::vector<ShownDeal> deals = {SuitPerSeat(0), SuitPerSeat(1), SuitPerSeat(0), SuitPerSeat(2),
                                          SuitPerSeat(0), SuitPerSeat(1)};
    std::vector<std::vector<dd::SolverCards>> calls;
    // Each deal's table tells the deal apart: every entry is its turn.
    const auto solve = [&](const std::vector<dd::SolverCards>& batch) {
        calls.push_back(batch);
        std::vector<dd::SolverTable> tables;
        for (const dd::SolverCards& cards : batch) {
            dd::SolverTable table{};
            for (int turn = 0; turn < 4; ++turn)
                if (cards == dd::SolverCardsOf(SuitPerSeat(turn))) for (auto& row : table) row.fill(turn);
            tables.push_back(table);
        }
        return tables;
    };
    dd::DealTally tally;
    for (const ShownDeal& deal : deals) tally.Add(deal);
    ShownDeal incomplete = SuitPerSeat(3);
    incomplete.holdings[1][4].clear();  // West's clubs
    tally.Add(incomplete);
    ASSERT_EQ(tally.Count(), 3) << "three distinct deals; one that cannot be analysed is not counted";

    StringSink out;
    std::vector<std::pair<int, int>> progress;
    dd::AnalysisStage stage(out, [&](int deals, int of) { progress.emplace_back(deals, of); }, tally.Count(),
                            solve);
    std::string expected;
    for (std::size_t i = 0; i < deals.size(); ++i) {
        stage.Write("board " + std::to_string(i) + "\r\n");
        stage.Write(stage.AnalysisAt(deals[i], AnalysisLayout::kPbnTags));
        stage.Write("auction " + std::to_string(i) + "\r\n");
        stage.EndBoard();
        dd::SolverTable table{};
        for (auto& row : table) row.fill(i == 1 || i == 5 ? 1 : i == 3 ? 2 : 0);
        expected += "board " + std::to_string(i) + "\r\n" + dd::PbnAnalysisTags(dd::AnalysisOf(table, deals[i])) +
                    "auction " + std::to_string(i) + "\r\n";
    }
    stage.Finish();

    EXPECT_EQ(out.Text(), expected);
    // One deal a call: the run can stop between any two.
    const std::vector<std::vector<dd::SolverCards>> expectedCalls = {
        {dd::SolverCardsOf(deals[0])}, {dd::SolverCardsOf(deals[1])}, {dd::SolverCardsOf(deals[3])}};
    EXPECT_EQ(calls, expectedCalls);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

}  // namespace
}  // namespace boardlark
