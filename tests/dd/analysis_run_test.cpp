// Double-dummy analysis through whole conversion runs: where the analysis
// stands in the PBN and text outputs, rotation, incomplete deals, batches,
// a run that fails part-way, and the command line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "run/conversion_run.h"
#include "base/errors.h"
#include "../unit/run_boardlark.h"
#include "../unit/test_support.h"

namespace boardlark {
namespace {

using testing::Outcome;
using testing::ReadFileBytes;
using testing::RunBoardlark;
using testing::ScratchDir;

// Board 1 of the published club hand record kw_handrecord.pbn (dealer North,
// nobody vulnerable), as a lin board with an auction and one trick.
const std::string kPublishedBoard =
    "qx|o1|md|3S962HAJ7DKT82CJ75,ST5HQ9863DA943CKQ,SK843HT542DJ6C863,|sv|o|"
    "mb|p|mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||pc|SK|pc|S2|pc|S5|pc|S7|\r\n";

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Its analysis as published.
const std::string kPublishedTags = Lines({
    "[DoubleDummyTricks \"2333223332aaaabaaaab\"]", "[OptimumScore \"EW 430\"]", "[ParContract \"EW 3N+1\"]",
    "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]",
    "N NT  2", "N  S  3", "N  H  3", "N  D  3", "N  C  2",
    "S NT  2", "S  S  3", "S  H  3", "S  D  3", "S  C  2",
    "E NT 10", "E  S 10", "E  H 10", "E  D 10", "E  C 11",
    "W NT 10", "W  S 10", "W  H 10", "W  D 10", "W  C 11",
});

struct Converted {
    std::string output;
    std::string error;  // what() of the error that ended the run, empty when it finished
    std::vector<std::pair<int, int>> progress;  // deals analysed, of deals to analyse
};

Converted Convert(const std::string& lin, OutputKind kind, bool doubleDummy, int rotation = 0, bool play = false) {
    ScratchDir dir;
    RunOptions options;
    options.outputKind = kind;
    options.rotation = rotation;
    options.includePlay = play;
    options.doubleDummy = doubleDummy;
    Converted converted;
    options.observer.reportAnalysisProgress = [&](int deals, int of) { converted.progress.emplace_back(deals, of); };
    try {
        RunConversion(dir.Write("in.lin", lin), dir.File("out"), options);
    } catch (const BoardlarkError& error) {
        converted.error = error.what();
    }
    converted.output = ReadFileBytes(dir.File("out"));
    return converted;
}

// text with insert put before every occurrence of anchor.
std::string InsertedBefore(std::string text, const std::string& anchor, const std::string& insert) {
    for (std::size_t at = text.find(anchor); at != std::string::npos; at = text.find(anchor, at + insert.size() + 1)) {
        text.insert(at, insert);
    }
    return text;
}

// text with insert put after its line number `line` (counted from 1).
std::string InsertedAfterLine(std::string text, int line, const std::string& insert) {
    std::size_t at = 0;
    for (int i = 0; i < line; ++i) at = text.find("\r\n", at) + 2;
    return text.insert(at, insert);
}

TEST(AnalysisRun, PbnGameCarriesThePublishedAnalysisBeforeItsAuction) {
    const Converted plain = Convert(kPublishedBoard, OutputKind::kPbnFile, false);
    const Converted analysed = Convert(kPublishedBoard, OutputKind::kPbnFile, true);
    EXPECT_EQ(analysed.error, "");
    EXPECT_EQ(analysed.output, InsertedBefore(plain.output, "[Auction ", kPublishedTags));
    EXPECT_EQ(analysed.progress, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
}

// The JSON board gets its analysis as its last member; a deal that cannot be
// analysed says why in the same place.
TEST(AnalysisRun, JsonBoardCarriesThePublishedAnalysisAsItsLastMember) {
    const std::string threeHands = "qx|o2|md|3S962HAJ7DKT82CJ75,ST5HQ9863DA943CKQ,|sv|o|mb|p|\r\n";
    const Converted plain = Convert(kPublishedBoard + threeHands, OutputKind::kJson, false);
    const Converted analysed = Convert(kPublishedBoard + threeHands, OutputKind::kJson, true);
    EXPECT_EQ(analysed.error, "");
    const std::string published =
        ",\"doubleDummy\":{\"tricks\":{\"N\":{\"NT\":2,\"S\":3,\"H\":3,\"D\":3,\"C\":2},"
        "\"S\":{\"NT\":2,\"S\":3,\"H\":3,\"D\":3,\"C\":2},\"E\":{\"NT\":10,\"S\":10,\"H\":10,\"D\":10,\"C\":11},"
        "\"W\":{\"NT\":10,\"S\":10,\"H\":10,\"D\":10,\"C\":11}},"
        "\"par\":{\"score\":\"EW 430\",\"contracts\":\"EW 3N+1\"}}";
    const std::string notAnalysed = ",\"doubleDummy\":{\"notAnalysed\":\"North holds 0 cards, East holds 26 cards\"}";
    std::string expected = plain.output;
    expected.insert(expected.find("},\n"), published);
    expected.insert(expected.find("}\n]}\n"), notAnalysed);
    EXPECT_EQ(analysed.output, expected);
}

TEST(AnalysisRun, TheTableTurnsWithTheSeats) {
    // Shown from West: the published East-West hands sit North-South, the
    // dealer is West, and par changes sides with them.
    const std::string rotatedTags = Lines({
        "[DoubleDummyTricks \"aaaabaaaab2333223332\"]", "[OptimumScore \"NS 430\"]", "[ParContract \"NS 3N+1\"]",
        "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]",
        "N NT 10", "N  S 10", "N  H 10", "N  D 10", "N  C 11",
        "S NT 10", "S  S 10", "S  H 10", "S  D 10", "S  C 11",
        "E NT  2", "E  S  3", "E  H  3", "E  D  3", "E  C  2",
        "W NT  2", "W  S  3", "W  H  3", "W  D  3", "W  C  2",
    });
    const Converted plain = Convert(kPublishedBoard, OutputKind::kPbnFile, false, 1);
    EXPECT_NE(plain.output.find("[Dealer \"W\"]"), std::string::npos);
    EXPECT_EQ(Convert(kPublishedBoard, OutputKind::kPbnFile, true, 1).output,
              InsertedBefore(plain.output, "[Auction ", rotatedTags));
}

TEST(AnalysisRun, TextGridStandsUnderTheDiagramAndThePlayBesideIt) {
    const std::string expected = Lines({
        "Brd 1    K843                      T1:  SK S2 S5 S7 ",
        "North    T542                      ",
        "None     J6                        ",
        "         863",
        "         ",
        "T5               AQJ7",
        "Q9863            K",
        "A943             Q75",
        "KQ               AT942",
        "                 ",
        "         962",
        "         AJ7",
        "         KT82",
        "         J75",
        "         ",
        "",
        "Tricks    NT  S  H  D  C",
        "North      2  3  3  3  2",
        "South      2  3  3  3  2",
        "East      10 10 10 10 11",
        "West      10 10 10 10 11",
        "Par: EW 430 (EW 3N+1)",
        "",
        " W   N   E   S",
        "================",
        "     P   1NT P",
        " 3NT P   P   P",
        " ",
        " ",
        "--------",
        "",
    });
    EXPECT_EQ(Convert(kPublishedBoard, OutputKind::kTextFile, true, 0, true).output, expected);
}

TEST(AnalysisRun, IncompleteDealsGetAReasonInTextAndNothingInPbn) {
    struct Case {
        const char* deal;
        const char* reason;
    };
    const Case cases[] = {
        {"3", "the deal is empty"},
        {"3S962HAJ7DKT82CJ7,ST5HQ9863DA943CKQ,SK843HT542DJ6C863,", "East holds 14 cards, South holds 12 cards"},
        {"3SK962HAJ7DKT82CJ75,ST5HQ9863DA943CKQ,SK843HT542DJ6C863,", "SK is dealt twice"},
        {"3S962HAJ7DKT82CJ75,ST5HQ9863DA943CKQ,SK843HT542DJ6C863,SAQJ7HKDQ75CAT942C8", "C8 is dealt twice"},
    };
    for (const Case& c : cases) {
        // The complete board after it is analysed as usual.
        const std::string lin = "qx|o1|md|" + std::string(c.deal) + "|sv|b|mb|p|pg||\r\n" + kPublishedBoard;
        const Converted plainText = Convert(lin, OutputKind::kTextFile, false);
        const Converted text = Convert(lin, OutputKind::kTextFile, true);
        const std::string reasonLine = "\r\nNo double-dummy analysis: " + std::string(c.reason) + "\r\n";
        const std::size_t secondBoard = plainText.output.find("Brd 1", 1);
        const std::string expected = InsertedAfterLine(plainText.output.substr(0, secondBoard), 15, reasonLine);
        EXPECT_EQ(text.output.substr(0, expected.size()), expected) << c.deal;
        EXPECT_NE(text.output.find("Par: EW 430 (EW 3N+1)", expected.size()), std::string::npos) << c.deal;
        // The deal that cannot be analysed is not one of the deals to analyse.
        EXPECT_EQ(text.progress, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}})) << c.deal;

        const Converted plainPbn = Convert(lin, OutputKind::kPbnFile, false);
        const std::size_t secondGame = plainPbn.output.find("[Event", 1);
        EXPECT_EQ(Convert(lin, OutputKind::kPbnFile, true).output,
                  plainPbn.output.substr(0, secondGame) +
                      InsertedBefore(plainPbn.output.substr(secondGame), "[Auction ", kPublishedTags))
            << c.deal;
    }
}

// North holds every spade, East every heart, South every diamond, West every
// club: quick to solve; the one deal is solved once however many boards hold it.
std::string SuitsBoards(int count) {
    std::string lin;
    for (int board = 1; board <= count; ++board)
        lin += "qx|o" + std::to_string(board) + "|md|3DAKQJT98765432,CAKQJT98765432,SAKQJT98765432,|sv|o|mb|p|pg||\r\n";
    return lin;
}

// The text from the first occurrence of begin up to (not including) end.
std::string Between(const std::string& text, const std::string& begin, const std::string& end) {
    const std::size_t from = text.find(begin);
    return text.substr(from, text.find(end, from) - from);
}

TEST(AnalysisRun, BoardsPastOneBatchComeOutInOrderEachWithItsAnalysis) {
    const std::string tags = Between(Convert(SuitsBoards(1), OutputKind::kPbnFile, true).output, "[DoubleDummyTricks", "[Auction");
    EXPECT_EQ(tags.substr(0, tags.find('\n') + 1), "[DoubleDummyTricks \"0d0d00d0d000d0d00d0d\"]\r\n");
    const std::string grid =
        Between(Convert(SuitsBoards(1), OutputKind::kTextFile, true).output, "\r\nTricks", "\r\n W   N   E   S");

    // 85 boards of one deal: the progress counts the one deal, solved once.
    const Converted pbn = Convert(SuitsBoards(85), OutputKind::kPbnFile, true);
    EXPECT_EQ(pbn.progress, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(pbn.output, InsertedBefore(Convert(SuitsBoards(85), OutputKind::kPbnFile, false).output, "[Auction ", tags));
    EXPECT_EQ(Convert(SuitsBoards(85), OutputKind::kTextFile, true).output,
              InsertedBefore(Convert(SuitsBoards(85), OutputKind::kTextFile, false).output, "\r\n W   N   E   S", grid));
}

TEST(AnalysisRun, ARunThatFailsPartWayKeepsItsWholeBoards) {
    // Board 2's result entry cannot be read: the run ends at its Result tag.
    const std::string lin = "rs|,,ANEX,|\r\n" + kPublishedBoard +
                            "qx|o2|md|3S962HAJ7DKT82CJ75,ST5HQ9863DA943CKQ,SK843HT542DJ6C863,|sv|o|mb|p|pg||\r\n";
    const Converted plain = Convert(lin, OutputKind::kPbnFile, false);
    const Converted analysed = Convert(lin, OutputKind::kPbnFile, true);
    EXPECT_EQ(plain.error, "'A' is not a valid integer value");
    EXPECT_EQ(analysed.error, plain.error);
    EXPECT_NE(plain.output.find("[Contract \"ANTX\"]"), std::string::npos);
    // With the analysis the board cut short stays out: the output is the one board the run counts.
    const std::string boardOne = plain.output.substr(0, plain.output.find("[Event ", 1));
    EXPECT_EQ(analysed.output, InsertedBefore(boardOne, "[Auction ", kPublishedTags));
}

TEST(AnalysisCommandLine, DdAddsTheAnalysisToTextAndPbnOnly) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kPublishedBoard);
    const Outcome pbn = RunBoardlark({"convert", "--to", "pbn", "--dd", "-q", "-o", "-", input});
    EXPECT_EQ(pbn.status, 0);
    EXPECT_EQ(pbn.err, "");
    EXPECT_NE(pbn.out.find(kPublishedTags + "[Auction \"N\"]"), std::string::npos) << pbn.out;

    const Outcome df = RunBoardlark({"convert", "--to", "df", "--dd", input});
    EXPECT_EQ(df.status, 2);
    EXPECT_EQ(df.err, "boardlark: --dd goes with the text, pbn and json kinds\nRun 'boardlark convert --help' for usage.\n");
    EXPECT_EQ(dir.Listing(), std::vector<std::string>{"match.lin"});
}

// The hands of a hand-history file share the run's analysis, which takes their
// deals in batches; each hand still comes out as it does alone.
TEST(AnalysisRun, EveryHandOfAHandHistoryFileAsAlone) {
    const std::string first =
        "pn|a,b,c,d|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|rh||ah|Board 3|sv|e|mb|1S|"
        "mb|p|mb|p|mb|p|pg||pc|SA|pc|S2|pc|S3|pc|S4|pg||mc|7|\n";
    const std::string second =
        "pn|e,f,g,h|st||md|3S962HAJ7DKT82CJ75,ST5HQ9863DA943CKQ,SK843HT542DJ6C863,|rh||ah|Board 4|sv|b|mb|1H|"
        "mb|p|mb|p|mb|p|pg||mc|8|\n";
    for (const OutputKind kind : {OutputKind::kTextFile, OutputKind::kPbnFile}) {
        const Converted both = Convert(first + second, kind, true);
        EXPECT_EQ(both.error, "");
        EXPECT_EQ(both.output, Convert(first, kind, true).output + Convert(second, kind, true).output);
        EXPECT_EQ(both.progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    }
}

}  // namespace
}  // namespace boardlark
