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
        for (const std::string& file : files) {
            const std::string before = testing::ReadFileBytes(file);
            for (int rotation = 0; rotation < 4; ++rotation) {
                for (const bool play : {false, true}) {
                    RunOptions options;
                    options.outputKind = kind;
                    options.rotation = rotation;
                    options.includePlay = play;
                    options.courierTag = rotation % 2 == 0;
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

namespace boardlark {
namespace {

std::string ConvertRealFileToPbn(const char* file) {
    testing::ScratchDir dir;
    RunOptions options;
    options.outputKind = OutputKind::kPbnFile;
    RunConversion(testing::CorpusPath(std::string("real/") + file), dir.File("out.pbn"), options);
    return testing::ReadFileBytes(dir.File("out.pbn"));
}

// The PBN game of the board whose Board tag is label.
std::string PbnGame(const std::string& pbn, const std::string& label) {
    const std::size_t tag = pbn.find("[Board \"" + label + "\"]");
    if (tag == std::string::npos) return {};
    const std::size_t start = pbn.rfind("[Event", tag);
    const std::size_t end = pbn.find("*\r\n", tag);
    return pbn.substr(start, end + 3 - start);
}

// The lines of text that begin with prefix, and the line after each "[Play".
std::string LinesOf(const std::string& game, const std::vector<std::string>& prefixes) {
    std::string kept;
    std::size_t at = 0;
    bool keepNext = false;
    while (at < game.size()) {
        const std::size_t end = game.find("\r\n", at);
        const std::string line = game.substr(at, end - at);
        bool keep = keepNext;
        keepNext = line.rfind("[Play", 0) == 0;
        for (const std::string& prefix : prefixes) keep = keep || line.rfind(prefix, 0) == 0;
        if (keep) kept += line + "\r\n";
        at = end + 2;
    }
    return kept;
}

// A "My Hands" download: no results list, no page mark before the lead. Read
// by hand:
// Board 1, North deals, none vulnerable: 1S p p 2H X p 2S p p 3H p p X p p p.
//   3H doubled by West (West bid hearts first); North leads the DK. The
//   thirteen tricks give East-West 7: down two, North-South +300.
// Board 2, East deals, North-South vulnerable: p 1H p p p. 1H by South, West
//   leads the CQ; claim of 9 tricks: two over, +140.
TEST(Corpus, MyHandsDownloadGetsContractsResultsAndPlay) {
    const std::string pbn = ConvertRealFileToPbn("kw_myhands_qx_pn.lin");
    const std::vector<std::string> tags = {"[Declarer", "[Contract", "[Result", "[Score", "[Play"};
    EXPECT_EQ(LinesOf(PbnGame(pbn, "1"), tags),
              "[Declarer \"W\"]\r\n"
              "[Contract \"3HX\"]\r\n"
              "[Result \"7\"]\r\n"
              "[Score \"NS 300\"]\r\n"
              "[Play \"N\"]\r\n"
              "DK DA D5 D4 \r\n");
    EXPECT_EQ(LinesOf(PbnGame(pbn, "2"), tags),
              "[Declarer \"S\"]\r\n"
              "[Contract \"1H\"]\r\n"
              "[Result \"9\"]\r\n"
              "[Score \"NS 140\"]\r\n"
              "[Play \"W\"]\r\n"
              "CQ C2 C6 CA \r\n");
}

// A remark and a page mark after the first pass: every later call is in the
// auction, and the lead, which follows the last pass without a page mark,
// opens the play.
TEST(Corpus, CallsAfterAMidAuctionPageMarkAreKept) {
    EXPECT_EQ(PbnGame(ConvertRealFileToPbn("ab_nt_welcome.lin"), "21"),
              "[Event \"TTK HEALTHCARE MGC OPEN-2016\"]\r\n"
              "[Site \"RR-3_5\"]\r\n"
              "[Date \"\"]\r\n"
              "[HomeTeam \"NATHANS\"]\r\n"
              "[VisitTeam \"TN ACES\"]\r\n"
              "[Board \"21\"]\r\n"
              "[West \"Arup\"]\r\n"
              "[North \"N.K.Jain\"]\r\n"
              "[East \"Raj Kanoi\"]\r\n"
              "[South \"Sandipdang\"]\r\n"
              "[Dealer \"N\"]\r\n"
              "[Vulnerable \"NS\"]\r\n"
              "[Room \"Open\"]\r\n"
              "[Deal \"S:QT6.KJ86543.T9.6 AK3.AQ92.K72.QT2 7542.T7.AJ64.J53 J98..Q853.AK9874\"]\r\n"
              "[Scoring \"IMP\"]\r\n"
              "[Declarer \"W\"]\r\n"
              "[Contract \"3NT\"]\r\n"
              "[Result \"12\"]\r\n"
              "[Score \"NS -490\"]\r\n"
              "[Auction \"N\"]\r\n"
              "Pass  Pass  2D    X\r\n"
              "2H    3C    Pass  3NT\r\n"
              "Pass  Pass  Pass  \r\n"
              "[Play \"N\"]\r\n"
              "HT D3 H8 HQ \r\n"
              "C3 C4 C6 CQ \r\n"
              "C5 CA H3 CT \r\n"
              "CJ CK H4 C2 \r\n"
              "S2 C9 H5 H2 \r\n"
              "H7 C8 H6 D2 \r\n"
              "D4 C7 DT H9 \r\n"
              "DA D5 D9 DK \r\n"
              "D6 DQ S6 D7 \r\n"
              "S4 S8 ST SK \r\n"
              "*\r\n");
}

}  // namespace
}  // namespace boardlark
