// The single-hand rewrite: header, result entry, board item and counted claim,
// and the replay that counts the declaring side's tricks.
#include "lin/single_hand.h"
#include "rules/tricks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors.h"

namespace boardlark {
namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// ---------------------------------------------------------------- whole records

struct RewriteCase {
    const char* name;
    std::string line;
    std::string expected;
};

class RewriteSingleHandCase : public testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteSingleHandCase, GivesTheWholeRewrittenLine) {
    EXPECT_EQ(RewriteSingleHand(GetParam().line), GetParam().expected);
}

// Thirteen tricks, trumps spades. Tricks (winner, side flag after, count):
// 1 S2 ruffs as card 2: flip, on; 1.  2-10 the leader (card 1) wins: 10.
// 11 HK as card 2: flip, off.  12 HQ card 1: off.  13 SJ ruffs as card 3: off.
const std::string kTenTricksInSpades =
    "pc|HA|pc|S2|pc|H3|pc|H4|pg||pc|SA|pc|S3|pc|S4|pc|S5|pg||pc|SK|pc|S6|pc|S7|pc|S8|pg||"
    "pc|SQ|pc|S9|pc|ST|pc|H5|pg||pc|CA|pc|C2|pc|C3|pc|C4|pg||pc|CK|pc|C5|pc|C6|pc|C7|pg||"
    "pc|CQ|pc|C8|pc|C9|pc|CT|pg||pc|DA|pc|D2|pc|D3|pc|D4|pg||pc|DK|pc|D5|pc|D6|pc|D7|pg||"
    "pc|DQ|pc|D8|pc|D9|pc|DT|pg||pc|H6|pc|HK|pc|H7|pc|H8|pg||pc|HQ|pc|H9|pc|HJ|pc|H2|pg||"
    "pc|CJ|pc|DJ|pc|SJ|pc|HT|pg||";

INSTANTIATE_TEST_SUITE_P(
    Records, RewriteSingleHandCase,
    testing::Values(
        // Claim of ten in four spades, opened and raised by South (dealer 1);
        // the board title ends in "|sv|" without a space.
        RewriteCase{"ClaimMakesExactly",
                    "pn|a,b,c,d|st||md|1SAKQ,HAKQ,DAKQ,|rh||ah|Board 5|sv|o|mb|1S|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||"
                    "pc|D3|pc|D4|mc|10|",
                    "vg|History Hand,,P,5,5,,,,,|rs|4SS=|pn|a,b,c,d|st|qx|o5|md|1SAKQ,HAKQ,DAKQ,|rh||ah|Board "
                    "5|sv|o|mb|1S|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||pc|D3|pc|D4|mc|10|"},
        // No claim: East (dealer North passes) names spades first; ten tricks
        // counted from the play are appended as a claim.
        RewriteCase{"TricksFromThePlayAreAppended",
                    "pn|w1,n1,e1,s1|st||md|3S2,H3,D4,|rh||ah|Board 12|sv|e|mb|p|mb|1S|mb|p|mb|4S|mb|p|mb|p|mb|p|"
                    "pg||" + kTenTricksInSpades,
                    "vg|History Hand,,P,12,12,,,,,|rs|4SE=|pn|w1,n1,e1,s1|st|qx|o12|md|3S2,H3,D4,|rh||ah|Board "
                    "12|sv|e|mb|p|mb|1S|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||" + kTenTricksInSpades + "mc|10|pg||"},
        // Spades first bid by West, but South bids the final 4S: declarer is
        // the first of South's side to bid spades, South.
        RewriteCase{"FirstOfTheLastBiddersSideDeclares",
                    "pn|a,b,c,d|st||md|1S,H,D,|rh||ah|Board 7|sv|b|mb|1H|mb|1S|mb|2H|mb|p|mb|4S|mb|p|mb|p|mb|p|"
                    "pg||pc|HA|mc|9|",
                    "vg|History Hand,,P,7,7,,,,,|rs|4SS-1|pn|a,b,c,d|st|qx|o7|md|1S,H,D,|rh||ah|Board 7|sv|b|mb|"
                    "1H|mb|1S|mb|2H|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||pc|HA|mc|9|"},
        // A "d" in the alert after the final bid (dealer West) is no double call.
        RewriteCase{"AlertWithDIsNoDouble",
                    "pn|a,b,c,d|st||md|2S,H,D,|rh||ah|Board 3|sv|e|mb|1N|mb|p|mb|3N|an|solid|mb|p|mb|p|mb|p|pg||"
                    "pc|S2|mc|9|",
                    "vg|History Hand,,P,3,3,,,,,|rs|3NW=|pn|a,b,c,d|st|qx|o3|md|2S,H,D,|rh||ah|Board 3|sv|e|mb|"
                    "1N|mb|p|mb|3N|an|solid|mb|p|mb|p|mb|p|pg||pc|S2|mc|9|"},
        // Nor is an "r" in an alert a redouble.
        RewriteCase{"AlertWithRIsNoRedouble",
                    "pn|a,b,c,d|st||md|2S,H,D,|rh||ah|Board 3|sv|e|mb|1N|mb|p|mb|3N|an|strong|mb|p|mb|p|mb|p|"
                    "pg||pc|S2|mc|10|",
                    "vg|History Hand,,P,3,3,,,,,|rs|3NW+1|pn|a,b,c,d|st|qx|o3|md|2S,H,D,|rh||ah|Board 3|sv|e|"
                    "mb|1N|mb|p|mb|3N|an|strong|mb|p|mb|p|mb|p|pg||pc|S2|mc|10|"},
        // An alert's "r" before the final bid marks no bid at all.
        RewriteCase{"MarkBeforeTheFinalBidIsIgnored",
                    "pn|a,b,c,d|st||md|2S,H,D,|rh||ah|Board 3|sv|e|mb|1N|an|strong|mb|p|mb|3N|mb|p|mb|p|mb|p|"
                    "pg||pc|S2|mc|7|",
                    "vg|History Hand,,P,3,3,,,,,|rs|3NW-2|pn|a,b,c,d|st|qx|o3|md|2S,H,D,|rh||ah|Board 3|sv|e|mb|"
                    "1N|an|strong|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||pc|S2|mc|7|"},
        // Real double and redouble calls; a lower-case strain names no seat.
        RewriteCase{"DoubledThenRedoubledCalls",
                    "pn|a,b,c,d|st||md|4S,H,D,|rh||ah|Board 2|sv|n|mb|1S|mb|d|mb|r|mb|p|mb|p|mb|p|pg||pc|D2|"
                    "mc|8|",
                    "vg|History Hand,,P,2,2,,,,,|rs|1SExx+1|pn|a,b,c,d|st|qx|o2|md|4S,H,D,|rh||ah|Board 2|sv|n|"
                    "mb|1S|mb|d|mb|r|mb|p|mb|p|mb|p|pg||pc|D2|mc|8|"},
        // A strain in lower case is read in upper case.
        RewriteCase{"LowerCaseStrainIsReadUpperCased",
                    "pn|a,b,c,d|st||md|1S,H,D,|rh||ah|Board 2|sv|n|mb|2h|mb|p|mb|p|mb|p|pg||pc|D2|mc|8|",
                    "vg|History Hand,,P,2,2,,,,,|rs|2HS=|pn|a,b,c,d|st|qx|o2|md|1S,H,D,|rh||ah|Board 2|sv|n|mb|2h|"
                    "mb|p|mb|p|mb|p|pg||pc|D2|mc|8|"},
        // A final bid in lower-case diamonds does not double itself: it is
        // two diamonds.
        RewriteCase{"LowerCaseDiamondBidIsNotDoubled",
                    "pn|a,b,c,d|st||md|1S,H,D,|rh||ah|Board 2|sv|n|mb|1S|mb|2d|mb|p|mb|p|mb|p|pg||pc|D2|mc|8|",
                    "vg|History Hand,,P,2,2,,,,,|rs|2DW=|pn|a,b,c,d|st|qx|o2|md|1S,H,D,|rh||ah|Board 2|sv|n|mb|1S|"
                    "mb|2d|mb|p|mb|p|mb|p|pg||pc|D2|mc|8|"},
        // Without a board title the label is "|".
        RewriteCase{"NoBoardTitleGivesBarLabel",
                    "pn|a,b,c,d|st||md|1S,H,D,|sv|o|mb|1S|mb|p|mb|p|mb|p|pg||pc|SA|mc|7|",
                    "vg|History Hand,,P,|,|,,,,,|rs|1SS=|pn|a,b,c,d|st|qx|o||md|1S,H,D,|sv|o|mb|1S|mb|p|mb|p|mb|"
                    "p|pg||pc|SA|mc|7|"},
        // "mn||pn|" records and a title with "|sv " keep the same label rule.
        RewriteCase{"MnPrefixAndSpaceAfterSv",
                    "mn||pn|a,b,c,d|st||md|4S,H,D,|rh||ah|Board 21|sv |mb|1N|mb|p|mb|p|mb|p|pg||pc|SA|mc|7|",
                    "vg|History Hand,,P,21,21,,,,,|rs|1NE=|mn||pn|a,b,c,d|st|qx|o21|md|4S,H,D,|rh||ah|Board 21|"
                    "sv |mb|1N|mb|p|mb|p|mb|p|pg||pc|SA|mc|7|"}),
    [](const testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

// Only double and redouble calls after the final bid mark the contract: an
// "mb|" item whose value begins "d" or "D" (doubled), "r" or "R" (redoubled,
// which wins over a double). East deals and bids first; the claim is 8 tricks.
struct DoubleCase {
    const char* name;
    std::string auction;  // from the first call to the final page mark
    std::string result;
};

class DoublesComeFromCalls : public testing::TestWithParam<DoubleCase> {};

TEST_P(DoublesComeFromCalls, GivesTheWholeRewrittenLine) {
    const std::string& auction = GetParam().auction;
    const std::string line =
        "pn|a,b,c,d|st||md|4S,H,D,|rh||ah|Board 2|sv|n|mb|" + auction + "|pc|D2|mc|8|";
    EXPECT_EQ(RewriteSingleHand(line), "vg|History Hand,,P,2,2,,,,,|rs|" + GetParam().result +
                                           "|pn|a,b,c,d|st|qx|o2|md|4S,H,D,|rh||ah|Board 2|sv|n|mb|" + auction +
                                           "|pc|D2|mc|8|");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DoublesComeFromCalls,
    testing::Values(
        DoubleCase{"UpperCaseDouble", "1S|mb|D|mb|p|mb|p|mb|p|pg|", "1SEx+1"},
        DoubleCase{"UpperCaseRedouble", "1S|mb|D|mb|R|mb|p|mb|p|mb|p|pg|", "1SExx+1"},
        DoubleCase{"AlertedDouble", "1S|mb|d!|an|penalty|mb|p|mb|p|mb|p|pg|", "1SEx+1"},
        DoubleCase{"RedoubleWinsOverALaterDouble", "1S|mb|r|mb|d|mb|p|mb|p|mb|p|pg|", "1SExx+1"},
        DoubleCase{"DoubleOfAnEarlierBidThenANewBid", "1S|mb|d|mb|2H|mb|p|mb|p|mb|p|pg|", "2HW="},
        DoubleCase{"RedoubleOfAnEarlierBidThenANewBid", "1S|mb|d|mb|r|mb|2H|mb|p|mb|p|mb|p|pg|", "2HN="},
        DoubleCase{"AlertLettersAfterTheFinalBid",
                   "1S|an|transfer|mb|p|mb|p|mb|p|pg|nt|Transfer completed to H, declarer doubled|", "1SE+1"},
        DoubleCase{"AlertLettersAfterADouble", "1S|mb|d|an|r for redouble|mb|p|mb|p|mb|p|pg|", "1SEx+1"},
        DoubleCase{"LowerCaseDiamondBidThenADouble", "2d|mb|d|mb|p|mb|p|mb|p|pg|", "2DEx="}),
    [](const testing::TestParamInfo<DoubleCase>& info) { return std::string(info.param.name); });

// Records whose result cannot be worked out get an empty result entry and no
// added claim; the rest of the rewrite is the same.
INSTANTIATE_TEST_SUITE_P(
    EmptyResult, RewriteSingleHandCase,
    testing::Values(
        RewriteCase{"SingleCallHoldsNoMb",
                    "pn|a,b,c,d|st||md|1S,H,D,|rh||ah|Board 4|sv|b|mb|1S|pc|SA|mc|7|",
                    "vg|History Hand,,P,4,4,,,,,|rs||pn|a,b,c,d|st|qx|o4|md|1S,H,D,|rh||ah|Board 4|sv|b|mb|1S|"
                    "pc|SA|mc|7|"},
        RewriteCase{"NeitherPlayNorClaim",
                    "pn|a,b,c,d|st||md|1S,H,D,|rh||ah|Board 4|sv|b|mb|1S|mb|p|mb|p|mb|p|pg||",
                    "vg|History Hand,,P,4,4,,,,,|rs||pn|a,b,c,d|st|qx|o4|md|1S,H,D,|rh||ah|Board 4|sv|b|mb|1S|mb|"
                    "p|mb|p|mb|p|pg||"},
        RewriteCase{"ClaimWithoutPlayItem",
                    "pn|a,b,c,d|st||md|1S,H,D,|rh||ah|Board 4|sv|b|mb|1S|mb|p|mb|p|mb|p|pg||mc|7|",
                    "vg|History Hand,,P,4,4,,,,,|rs|1SS=|pn|a,b,c,d|st|qx|o4|md|1S,H,D,|rh||ah|Board 4|sv|b|mb|1S|mb|"
                    "p|mb|p|mb|p|pg||mc|7|"},
        RewriteCase{"PassedOutHasNoBid",
                    "pn|a,b,c,d|st||md|1S,H,D,|rh||ah|Board 4|sv|b|mb|p|mb|p|mb|p|mb|p|pg||pc|SA|pc|S2|",
                    "vg|History Hand,,P,4,4,,,,,|rs|P|pn|a,b,c,d|st|qx|o4|md|1S,H,D,|rh||ah|Board 4|sv|b|mb|p|mb|"
                    "p|mb|p|mb|p|pg||pc|SA|pc|S2|"},
        RewriteCase{"DealerDigitZero",
                    "pn|a,b,c,d|st||md|0S,H,D,|rh||ah|Board 4|sv|b|mb|1S|mb|p|mb|p|mb|p|pg||pc|SA|mc|7|",
                    "vg|History Hand,,P,4,4,,,,,|rs||pn|a,b,c,d|st|qx|o4|md|0S,H,D,|rh||ah|Board 4|sv|b|mb|1S|mb|"
                    "p|mb|p|mb|p|pg||pc|SA|mc|7|"},
        RewriteCase{"DealerDigitFive",
                    "pn|a,b,c,d|st||md|5S,H,D,|rh||ah|Board 4|sv|b|mb|1S|mb|p|mb|p|mb|p|pg||pc|SA|pc|S2|",
                    "vg|History Hand,,P,4,4,,,,,|rs||pn|a,b,c,d|st|qx|o4|md|5S,H,D,|rh||ah|Board 4|sv|b|mb|1S|mb|"
                    "p|mb|p|mb|p|pg||pc|SA|pc|S2|"}),
    [](const testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

// A record begins with its names item, after any number of empty items; a hand
// without names begins with its deal the same way.
TEST(SingleHandShapes, RecordsAndNamelessHands) {
    const struct {
        const char* line;
        bool record;
        bool nameless;
    } cases[] = {
        {"pn|a,b,c,d|st||md|1S,H,D,|", true, false},
        {"mn||pn|a,b,c,d|st||md|1S,H,D,|", true, false},
        {"st||pn|a,b,c,d|st||md|1S,H,D,|", true, false},
        {"st||mn||pn|a|", true, false},
        {"pn|,,,|md|1S,H,D,|", true, false},
        {"st||md|1S,H,D,|", false, true},
        {"md|1S,H,D,|", false, true},
        {"st||nt||sk||md|1S,H,D,|", false, true},
        // A header line, a board item or a title before the names: no record.
        {"vg|Cup,,I,1,2,A,0,B,0|pn|a|", false, false},
        {"qx|o1|pn|a,b,c,d|st||md|1S,H,D,|", false, false},
        {"qx||pn|a,b,c,d|st||md|1S,H,D,|", false, false},
        {"mn||pn|,,,|qx|o8,BOARD 8|md|1S,H,D,|", false, false},
        {"mn|Title|pn|a|", false, false},
        {"s||pn|a|", false, false},
        {"st|pn|a|", false, false},
        {"pn", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSingleHandRecord(c.line), c.record) << c.line;
        EXPECT_EQ(IsNamelessHand(c.line), c.nameless) << c.line;
    }
    EXPECT_EQ(WithEmptyNames("st||md|1S,H,D,|"), "pn|,,,|st||md|1S,H,D,|");
}

// A claim that is no number of tricks is passed over: with one card played
// there is no result.
TEST(RewriteSingleHand, ClaimThatIsNoNumberIsPassedOver) {
    for (const char* claim : {"9x", "", "14", "100"}) {
        const std::string line = std::string("pn|a,b,c,d|st||md|1S,H,D,|sv|b|mb|1S|mb|p|mb|p|mb|p|pg||pc|SA|mc|") + claim + "|";
        EXPECT_EQ(RewriteSingleHand(line), "vg|History Hand,,P,|,|,,,,,|rs||pn|a,b,c,d|st|qx|o||md|1S,H,D,|sv|b|mb|1S|mb|p|mb|p|mb|p|pg||pc|SA|mc|" + std::string(claim) + "|") << claim;
    }
}

TEST(RewriteSingleHand, DealerCharacterMustBeANumber) {
    const struct {
        std::string line;
        const char* message;
    } cases[] = {
        {"pn|a,b,c,d|st||md|xS,H,D,|rh||ah|Board 4|sv|b|", "'x' is not a valid integer value"},
        // Without "md|" the character at position 3 is read.
        {"pn|a,b,c,d|st||rh||ah|Board 4|sv|b|", "'|' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        try {
            RewriteSingleHand(c.line);
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const InvalidIntegerError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.line;
        }
    }
}

// A claim that runs to the line end without its closing bar is still read.
TEST(RewriteSingleHand, ClaimAtTheLineEndWithoutBar) {
    EXPECT_EQ(RewriteSingleHand("pn|a|md|4S|sv|b|mb|1N|mb|p|mb|p|mb|p|pg||pc|SA|mc|12"),
              "vg|History Hand,,P,|,|,,,,,|rs|1NE+5|pn|a|qx|o||md|4S|sv|b|mb|1N|mb|p|mb|p|mb|p|pg||pc|SA|mc|12");
}

// Long lines: one call value of many bids, many calls and page marks, and a
// long play must all take one pass over the line.
TEST(RewriteSingleHand, LongLinesConvertInOnePass) {
    const int kCalls = 1 << 18;
    // One call value of many bids is one bid, and the auction is unfinished.
    const std::string packed = "pn|a|md|1x|mb|" + Repeat("1S", kCalls) + "mbp|pg||pc|SA|mc|7|";
    EXPECT_EQ(RewriteSingleHand(packed),
              "vg|History Hand,,P,|,|,,,,,|rs||pn|a|qx|o||md|1x|mb|" + Repeat("1S", kCalls) + "mbp|pg||pc|SA|mc|7|");

    // Many calls and page marks after the bid; the last redouble marks it.
    const std::string calls = "pn|a|md|2x|mb|1S|an|r|" + Repeat("mb|p|pg||mb|d|mb|r|", kCalls) +
                              "mb|p|mb|p|mb|p|pc|SA|mc|8|";
    EXPECT_EQ(RewriteSingleHand(calls),
              "vg|History Hand,,P,|,|,,,,,|rs|1SWxx+1|pn|a|qx|o||md|2x|mb|1S|an|r|" +
                  Repeat("mb|p|pg||mb|d|mb|r|", kCalls) + "mb|p|mb|p|mb|p|pc|SA|mc|8|");
}

// ---------------------------------------------------------------- replay

TEST(TrickWinner, FollowsSuitRankAndTrump) {
    const struct {
        const char* a;
        const char* b;
        char trump;
        const char* winner;
    } cases[] = {
        {"S5", "S9", 'H', "S9"},  {"S9", "S5", 'H', "S9"},  {"HA", "S2", 'S', "S2"},
        {"HA", "S2", 'N', "HA"},  {"S3", "H2", 'S', "S3"},  {"S3", "SA", 'S', "SA"},
        {"SA", "Sx", 'N', "SA"},  {"Sx", "S2", 'N', "S2"},  {"sa", "s2", 'S', "s2"},
        {"HK", "s2", 'S', "HK"},  {"H2", "", 'S', "H2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrickWinner(c.a, c.b, c.trump), c.winner) << c.a << " then " << c.b << " trump " << c.trump;
    }
}

// ---------------------------------------------------------------- real records

std::string FirstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.substr(0, text.find_first_of("\r\n"));
}

TEST(RewriteSingleHandCorpus, EveryRealRecordConverts) {
    int records = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BOARDLARK_CORPUS "/real/")) {
        if (entry.path().extension() != ".lin") continue;
        const std::string line = FirstLineOf(entry.path());
        if (!IsSingleHandRecord(line)) continue;
        ++records;
        EXPECT_NO_THROW(RewriteSingleHand(line)) << entry.path();
    }
    EXPECT_GE(records, 12);
}

// Dealer North opens 1D and everyone passes; trumps diamonds. Tricks (card that
// wins, side flag, count): SA c4 on 1, DA c1 on 2, SQ c2 off, D8 c3 off, HA c2
// on 3, HK c2 off, CA c3 off, CK c2 on 4, CQ c4 off, HQ c4 on 5, DQ c3 on 6,
// DK c2 off, DT c2 on 7. Seven tricks make 1D exactly.
TEST(RewriteSingleHandCorpus, FullPlayWithoutClaim) {
    const std::string line = FirstLineOf(BOARDLARK_CORPUS "/real/bs_fullplay_nomc.lin");
    EXPECT_EQ(RewriteSingleHand(line),
              "vg|History Hand,,P,1,1,,,,,|rs|1DN=|pn|queen3233,buchananj,midmow,gbd5981|st|qx|o1|md|"
              "3S345H567QD37TC456,S67H39TD289JC2TQA,S2TJAHJAD46QAC3JK,|rh||ah|Board 1|sv|o|mb|1D|mb|p|mb|p|mb|p|"
              "pg||pc|SK|pc|S3|pc|S6|pc|SA|pg||pc|DA|pc|D5|pc|D3|pc|D2|pg||pc|ST|pc|SQ|pc|S4|pc|S7|pg||pc|S8|pc|"
              "S5|pc|D8|pc|SJ|pg||pc|HT|pc|HA|pc|H2|pc|H5|pg||pc|HJ|pc|HK|pc|H6|pc|H3|pg||pc|C7|pc|C4|pc|CA|pc|"
              "C3|pg||pc|C2|pc|CK|pc|C8|pc|C5|pg||pc|CJ|pc|C9|pc|C6|pc|CQ|pg||pc|H9|pc|S2|pc|H4|pc|HQ|pg||pc|H7|"
              "pc|D9|pc|DQ|pc|H8|pg||pc|D4|pc|DK|pc|D7|pc|DJ|pg||pc|S9|pc|DT|pc|CT|pc|D6|pg||mc|7|pg||");
}

// "sv|" stands before "|Board ": the label is the title up to its own end.
// The board item follows the names as an item of its own; the auction is
// unfinished, so there is no result.
TEST(RewriteSingleHandCorpus, VulnerabilityBeforeBoardTitle) {
    const std::string line = FirstLineOf(BOARDLARK_CORPUS "/real/be_one_board_per_line.lin");
    EXPECT_EQ(RewriteSingleHand(line),
              "vg|History Hand,,P,11,11,,,,,|rs||pn|,,,|qx|o11|md|3S962HAJ7DKT82CJ75,ST5HQ9863DA943CKQ,SK843HT542DJ6C863|"
              "sv|n|ah|Board 11|mb|1N|mb|p|");
}

}  // namespace
}  // namespace boardlark
