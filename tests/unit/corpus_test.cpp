// Every real lin file through every output kind built, under every rotation,
// with and without play, and through the verifier: each run either succeeds
// or ends with one of the run's own errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "run/conversion_run.h"
#include "base/errors.h"
#include "test_support.h"
#include "verify/deal_verifier.h"

namespace boardlark {
namespace {

bool IsKnownFailure(const std::string& message) {
    return message.find("is not a valid integer value") != std::string::npos;
}

TEST(Corpus, EveryRealFileConvertsToEveryKindOrFailsCleanly) {
    const std::vector<std::string> files = testing::RealCorpusFiles();
    ASSERT_GE(files.size(), 40u);
    testing::ScratchDir dir;
    int runs = 0;
    for (const OutputKindFacts& facts : AllOutputKinds()) {
        const OutputKind kind = facts.kind;
        if (!IsOutputKindAvailable(kind)) continue;
        for (const std::string& file : files) {
            const std::string before = testing::ReadFileBytes(file);
            for (int rotation = 0; rotation < 4; ++rotation) {
                for (const bool play : {false, true}) {
                    RunOptions options;
                    options.outputKind = kind;
                    options.rotation = rotation;
                    options.includePlay = play;
                    options.courierTag = rotation % 2 == 0;
                    options.wantDisplayLines = false;
                    try {
                        RunConversion(file, dir.File("out"), options);
                    } catch (const BoardlarkError& error) {
                        EXPECT_TRUE(IsKnownFailure(error.what())) << file << " kind " << facts.commandName << ": " << error.what();
                    }
                    ++runs;
                }
            }
            EXPECT_EQ(testing::ReadFileBytes(file), before);
        }
    }
    EXPECT_GT(runs, 0);
    EXPECT_EQ(dir.Listing(), std::vector<std::string>{"out"});
}

TEST(Corpus, EveryRealFileVerifies) {
    for (const std::string& file : testing::RealCorpusFiles()) {
        const std::vector<std::string> report = VerifyFileReport(file, {}).lines;
        for (const std::string& line : report) EXPECT_EQ(line.rfind("Hand ", 0), 0u) << file << ": " << line;
    }
}

TEST(Corpus, KnownFilesGiveKnownTourneyOutput) {
    testing::ScratchDir dir;
    RunOptions options;
    options.outputKind = OutputKind::kLinTourney;
    RunConversion(testing::CorpusPath("real/ab_one_board.lin"), dir.File("one.lin"), options);
    EXPECT_EQ(testing::ReadFileBytes(dir.File("one.lin")),
              "qx|22|md|4SQ93HKQ9DKQ75CA54,SKT872HA64DA83CKT,SJ654HJ532DTCJ872,SAHT87DJ9642CQ963|pg||\r\n");
    // A file that is not lin at all has no deal and gives an empty output.
    const RunResult junk = RunConversion(testing::CorpusPath("real/ab_fetch_failed.lin"), dir.File("junk.lin"), options);
    EXPECT_EQ(junk.boardsWritten, 0);
    EXPECT_EQ(testing::ReadFileBytes(dir.File("junk.lin")), "");
}

}  // namespace
}  // namespace boardlark

namespace boardlark {
namespace {

// The declarer, contract, result and score a single-hand record's own auction
// and claim give, worked out by hand.
TEST(Corpus, SingleHandRecordsNameTheirOwnContractAndResult) {
    const std::pair<const char*, const char*> cases[] = {
        {"bs_redbl_claim.lin", "[Declarer \"E\"]\r\n[Contract \"3S\"]\r\n[Result \"9\"]\r\n[Score \"NS -140\"]\r\n"},
        {"bs_alert_dbl.lin", "[Declarer \"N\"]\r\n[Contract \"4CX\"]\r\n[Result \"9\"]\r\n[Score \"NS -200\"]\r\n"},
        {"bs_claim_midtrick.lin", "[Declarer \"N\"]\r\n[Contract \"6H\"]\r\n[Result \"13\"]\r\n[Score \"NS 1460\"]\r\n"},
        {"bs_fullplay_nomc.lin", "[Declarer \"N\"]\r\n[Contract \"1D\"]\r\n[Result \"7\"]\r\n[Score \"NS 70\"]\r\n"},
    };
    testing::ScratchDir dir;
    RunOptions options;
    options.outputKind = OutputKind::kPbnFile;
    for (const auto& [file, tags] : cases) {
        RunConversion(testing::CorpusPath(std::string("real/") + file), dir.File("out.pbn"), options);
        const std::string pbn = testing::ReadFileBytes(dir.File("out.pbn"));
        const std::size_t from = pbn.find("[Declarer");
        const std::size_t to = pbn.find("[Auction");
        ASSERT_NE(from, std::string::npos) << file;
        EXPECT_EQ(pbn.substr(from, to - from), tags) << file;
    }
}

}  // namespace
}  // namespace boardlark
