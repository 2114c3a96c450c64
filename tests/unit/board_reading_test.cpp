// A board is read from its own calls and cards: the auction is every call
// before the first card, whatever page marks stand among the calls, and a
// board that the file gives no result for has the result its calls and cards
// tell. Board items are items: each starts a board, wherever it stands on a
// line, and text inside a value is never one. Each case is a whole board
// through PBN, which shows the contract, the result, the auction and the play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_run.h"
#include "run/conversion_run.h"
#include "board_one_fixture.h"
#include "test_support.h"

namespace boardlark {
namespace {

// Converts a LIN text to PBN and returns only the `text` member of what `ConvertInMemory` gives
// back. Each test compares that whole string, so any change in tag order, spacing or the CRLF line
// endings fails the case.
std::string ToPbn(const std::string& lin) {
    RunOptions options;
    // Only the output kind is set. Every other option keeps the value a default-constructed
    // `RunOptions` gives it, so the expected texts below hold for the default settings alone.
    options.outputKind = OutputKind::kPbnFile;
    return testing::ConvertInMemory(lin, options).text;
}

// Board 1 (board_one_fixture.h): dealer North, North-South vulnerable, no results list.
const std::string& kDeal = testing::kBoardOneItems;
// Each `BoardCase` expects these tags first, then its own `pbnAfterTags`. Only the part from
// `Declarer` on differs from case to case.
const std::string& kTags = testing::kBoardOnePbnTags;

// Thirteen tricks of 3NT by North, East on lead; North-South take five
// (tricks 2, 3, 4, 6 and 9).
const std::string kThirteenTricks =
    "pc|C5|pc|CK|pc|CA|pc|CQ|pg||pc|SJ|pc|SA|pc|SQ|pc|S9|pg||pc|DA|pc|D7|pc|DK|pc|DQ|pg||pc|HA|pc|HK|pc|HQ|pc|HT|pg||"
    "pc|D9|pc|D5|pc|DT|pc|DJ|pg||pc|ST|pc|SK|pc|S7|pc|S4|pg||pc|H5|pc|HJ|pc|H8|pc|H9|pg||pc|C4|pc|C9|pc|CJ|pc|CT|pg||"
    "pc|S5|pc|S8|pc|S6|pc|D6|pg||pc|D3|pc|D4|pc|C7|pc|D8|pg||pc|S3|pc|H3|pc|H2|pc|H4|pg||pc|S2|pc|D2|pc|C2|pc|H6|pg||"
    "pc|C8|pc|C6|pc|C3|pc|H7|pg||";

// One board read from the shared deal: `kDeal` followed by `calls` must give `kTags` followed by
// `pbnAfterTags`.
struct BoardCase {
    const char* name;
    // LIN items that follow the fixture's `sv|n|`: `mb` calls, `pc` cards, `pg` page marks, `mc`
    // claims and `nt` remarks.
    std::string calls;  // after the deal
    // The result tags, the `Auction` and `Play` sections, the closing `*` and a blank line. Some
    // results carry no `Declarer`, `Contract` or `Result` tags, as the passed-out case shows.
    std::string pbnAfterTags;
};

// In each `Play` row a card stands in its holder's column and `-` fills the other columns; the
// columns start from the `Play` tag's seat. For example, with `Play "E"` the second of the
// thirteen tricks is played `SJ SA SQ S9` but written `SQ S9 SJ SA`. That is East's queen, South's
// nine, West's jack and North's ace in East, South, West, North order. With no leader the columns
// start from West, as in the cut-short case.
TEST(BoardReading, CallsCardsAndWorkedOutResultOfABoard) {
    // Worked results from these cases. `mc|10` with no card gives `Result "10"` and `NS 630`. The
    // thirteen played tricks give North-South five tricks, so `Result "5"` and `NS -400`. Both an
    // auction without three closing passes and play that stops without a claim leave `Declarer`,
    // `Contract` and `Result` empty and the score as `NS ` with nothing after it. In the strain
    // case North is declarer because East's `1S` is not North-South's. The contract goes to the
    // pair that ends in it, and North named spades first for that pair.
    const std::vector<BoardCase> cases = {
        {"calls after a mid-auction page mark",
         "mb|p|nt|welcome back|pg||mb|1S|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||pc|C5|mc|10|",
         "[Declarer \"E\"]\r\n"
         "[Contract \"4S\"]\r\n"
         "[Result \"10\"]\r\n"
         "[Score \"NS -420\"]\r\n"
         "[Auction \"N\"]\r\n"
         "Pass  1S    Pass  4S\r\n"
         "Pass  Pass  Pass  \r\n"
         "[Play \"S\"]\r\n"
         "-  -  -  C5 \r\n"
         "*\r\n"
         "\r\n"},
        {"lead without a page mark",
         "mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pc|S6|pc|S4|pc|S2|pc|SA|pg||mc|9|",
         "[Declarer \"N\"]\r\n"
         "[Contract \"3NT\"]\r\n"
         "[Result \"9\"]\r\n"
         "[Score \"NS 600\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  3NT   Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"E\"]\r\n"
         "S6 S4 S2 SA \r\n"
         "*\r\n"
         "\r\n"},
        {"page mark before the lead",
         "mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||pc|S6|pc|S4|pc|S2|pc|SA|pg||mc|9|",
         "[Declarer \"N\"]\r\n"
         "[Contract \"3NT\"]\r\n"
         "[Result \"9\"]\r\n"
         "[Score \"NS 600\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  3NT   Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"E\"]\r\n"
         "S6 S4 S2 SA \r\n"
         "*\r\n"
         "\r\n"},
        {"claim before the lead",
         "mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||mc|10|",
         "[Declarer \"N\"]\r\n"
         "[Contract \"3NT\"]\r\n"
         "[Result \"10\"]\r\n"
         "[Score \"NS 630\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  3NT   Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"E\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"claim after some tricks",
         "mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pc|S6|pc|S4|pc|S2|pc|SA|pg||pc|H3|mc|8|",
         "[Declarer \"N\"]\r\n"
         "[Contract \"3NT\"]\r\n"
         "[Result \"8\"]\r\n"
         "[Score \"NS -100\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  3NT   Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"E\"]\r\n"
         "S6 S4 S2 SA \r\n"
         "-  -  -  H3 \r\n"
         "*\r\n"
         "\r\n"},
        {"thirteen tricks played",
         "mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|" + kThirteenTricks,
         "[Declarer \"N\"]\r\n"
         "[Contract \"3NT\"]\r\n"
         "[Result \"5\"]\r\n"
         "[Score \"NS -400\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  3NT   Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"E\"]\r\n"
         "C5 CK CA CQ \r\n"
         "SQ S9 SJ SA \r\n"
         "D7 DK DQ DA \r\n"
         "HK HQ HT HA \r\n"
         "D5 DT DJ D9 \r\n"
         "S7 S4 ST SK \r\n"
         "HJ H8 H9 H5 \r\n"
         "C4 C9 CJ CT \r\n"
         "S6 D6 S5 S8 \r\n"
         "D4 C7 D8 D3 \r\n"
         "H2 H4 S3 H3 \r\n"
         "C2 H6 S2 D2 \r\n"
         "C3 H7 C8 C6 \r\n"
         "*\r\n"
         "\r\n"},
        {"play cut short with no claim",
         "mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pc|S6|pc|S4|pc|S2|pc|SA|pg||pc|SK|",
         "[Declarer \"\"]\r\n"
         "[Contract \"\"]\r\n"
         "[Result \"\"]\r\n"
         "[Score \"NS \"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  3NT   Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"\"]\r\n"
         "S2 SA S6 S4 \r\n"
         "-  SK -  -  \r\n"
         "*\r\n"
         "\r\n"},
        {"unfinished auction",
         "mb|1N|mb|p|mb|3N|mb|p|pg||",
         "[Declarer \"\"]\r\n"
         "[Contract \"\"]\r\n"
         "[Result \"\"]\r\n"
         "[Score \"NS \"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  3NT   Pass\r\n"
         "[Play \"\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"passed out",
         "mb|p|mb|p|mb|p|mb|p|pg||",
         "[Score \"NS 0\"]\r\n"
         "[Auction \"N\"]\r\n"
         "Pass  Pass  Pass  Pass\r\n"
         "[Play \"\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"doubled",
         "mb|1N|mb|d|mb|p|mb|p|mb|p|mc|6|",
         "[Declarer \"N\"]\r\n"
         "[Contract \"1NTX\"]\r\n"
         "[Result \"6\"]\r\n"
         "[Score \"NS -200\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   X     Pass  Pass\r\n"
         "Pass  \r\n"
         "[Play \"E\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"redoubled",
         "mb|1N|mb|d|mb|r|mb|p|mb|p|mb|p|mc|7|",
         "[Declarer \"N\"]\r\n"
         "[Contract \"1NTXX\"]\r\n"
         "[Result \"7\"]\r\n"
         "[Score \"NS 760\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   X     XX    Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"E\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"declarer's side when an opponent bid the strain first",
         "mb|1H|mb|1S|mb|2H|mb|p|mb|4S|mb|p|mb|p|mb|p|mc|10|",
         "[Declarer \"N\"]\r\n"
         "[Contract \"4S\"]\r\n"
         "[Result \"10\"]\r\n"
         "[Score \"NS 620\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1H    1S    2H    Pass\r\n"
         "4S    Pass  Pass  Pass\r\n"
         "[Play \"E\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"passes written P",
         "mb|1N|mb|P|mb|3N|mb|P|mb|P|mb|P|mc|9|",
         "[Declarer \"N\"]\r\n"
         "[Contract \"3NT\"]\r\n"
         "[Result \"9\"]\r\n"
         "[Score \"NS 600\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  3NT   Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"E\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"a bid written 4d",
         "mb|p|mb|4d|mb|p|mb|p|mb|p|mc|10|",
         "[Declarer \"E\"]\r\n"
         "[Contract \"4D\"]\r\n"
         "[Result \"10\"]\r\n"
         "[Score \"NS -130\"]\r\n"
         "[Auction \"N\"]\r\n"
         "Pass  4D    Pass  Pass\r\n"
         "Pass  \r\n"
         "[Play \"S\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"a claim that is no number",
         "mb|1N|mb|p|mb|p|mb|p|pc|S6|mc|x|",
         "[Declarer \"\"]\r\n"
         "[Contract \"\"]\r\n"
         "[Result \"\"]\r\n"
         "[Score \"NS \"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  Pass  Pass\r\n"
         "[Play \"\"]\r\n"
         "-  -  S6 -  \r\n"
         "*\r\n"
         "\r\n"},
    };
    // Each case is a separate conversion, so a failure in one does not hide the others.
    for (const BoardCase& c : cases) {
        // The trace names the failing case in the gtest output, since every case uses the same
        // assertion.
        SCOPED_TRACE(c.name);
        // The board's items form one line that ends in CRLF. The expected output is the fixture
        // tags followed directly by the case's text, with no header before board 1.
        EXPECT_EQ(ToPbn(kDeal + c.calls + "\r\n"), kTags + c.pbnAfterTags);
    }
}

// A whole input and its whole output, for cases where the header items or the number of boards
// read are what is being tested.
struct FileCase {
    const char* name;
    // Complete LIN text, header items included, before the CRLF the loop adds.
    std::string lin;
    // Every board's PBN, each closed by `*` and a blank line.
    std::string pbn;
};

// A `qx` item starts a new board even mid-line, and a `qx` inside another item's value starts
// none. The room comes from the label's first letter: `o1` and `o2` give Open, `c1` gives Closed.
// The Closed board takes the second four names of `pn` (`e` to `h`), while the Open boards take
// the first four. An empty label still starts a board. Its number then comes from an `ah` item
// such as `Board 68`, or stays empty when there is none.
TEST(BoardReading, BoardItemsAreItems) {
    // Only three hands are listed; the fourth is worked out, giving East Q76.KJ2.754.5432 in the
    // `Deal` tag. The leading 3 shows up as dealer North.
    const std::string deal1 = "md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|";
    // The leading 4 shows up as dealer East. With `sv|e` this board's `Vulnerable` tag reads `EW`.
    const std::string deal2 = "md|4SAKQ2H543DKJ2C876,S43H8762DT943CT95,SJT9HAKQD8765C432,|";
    // In "a remark ending in qx" the `nt` value `see qx` is text, so exactly one board is written.
    // The calls around the remark still make a passed-out auction.
    const std::vector<FileCase> cases = {
        {"several boards on one line",
         "vg|Cup,Site,I,1,2,,0,,0|pn|a,b,c,d,e,f,g,h|qx|o1|" + deal1 + "sv|n|mb|p|mb|p|mb|p|mb|p|pg||qx|c1|" + deal1 + "sv|n|mb|1N|mb|p|mb|p|mb|p|mc|7|qx|o2|" + deal2 + "sv|e|mb|p|mb|p|mb|p|mb|p|pg||",
         "[Event \"Cup\"]\r\n"
         "[Site \"Site\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"1\"]\r\n"
         "[West \"b\"]\r\n"
         "[North \"c\"]\r\n"
         "[East \"d\"]\r\n"
         "[South \"a\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"NS\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:94.Q8764.KT6.K97 JT532.T9.QJ8.AJ8 AK8.A53.A932.QT6 Q76.KJ2.754.5432\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Score \"NS 0\"]\r\n"
         "[Auction \"N\"]\r\n"
         "Pass  Pass  Pass  Pass\r\n"
         "[Play \"\"]\r\n"
         "*\r\n"
         "\r\n"
         "[Event \"Cup\"]\r\n"
         "[Site \"Site\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"1\"]\r\n"
         "[West \"f\"]\r\n"
         "[North \"g\"]\r\n"
         "[East \"h\"]\r\n"
         "[South \"e\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"NS\"]\r\n"
         "[Room \"Closed\"]\r\n"
         "[Deal \"S:94.Q8764.KT6.K97 JT532.T9.QJ8.AJ8 AK8.A53.A932.QT6 Q76.KJ2.754.5432\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Declarer \"N\"]\r\n"
         "[Contract \"1NT\"]\r\n"
         "[Result \"7\"]\r\n"
         "[Score \"NS 90\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  Pass  Pass\r\n"
         "[Play \"E\"]\r\n"
         "*\r\n"
         "\r\n"
         "[Event \"Cup\"]\r\n"
         "[Site \"Site\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"2\"]\r\n"
         "[West \"b\"]\r\n"
         "[North \"c\"]\r\n"
         "[East \"d\"]\r\n"
         "[South \"a\"]\r\n"
         "[Dealer \"E\"]\r\n"
         "[Vulnerable \"EW\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:AKQ2.543.KJ2.876 43.8762.T943.T95 JT9.AKQ.8765.432 8765.JT9.AQ.AKQJ\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Score \"NS 0\"]\r\n"
         "[Auction \"E\"]\r\n"
         "Pass  Pass  Pass  Pass\r\n"
         "[Play \"\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"a remark ending in qx",
         "qx|o1|" + deal1 + "sv|n|mb|p|nt|see qx|pg||mb|p|mb|p|mb|p|pg||",
         "[Event \"\"]\r\n"
         "[Site \"\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"1\"]\r\n"
         "[West \"\"]\r\n"
         "[North \"\"]\r\n"
         "[East \"\"]\r\n"
         "[South \"\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"NS\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:94.Q8764.KT6.K97 JT532.T9.QJ8.AJ8 AK8.A53.A932.QT6 Q76.KJ2.754.5432\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Score \"NS 0\"]\r\n"
         "[Auction \"N\"]\r\n"
         "Pass  Pass  Pass  Pass\r\n"
         "[Play \"\"]\r\n"
         "*\r\n"
         "\r\n"},
        {"empty labels",
         "qx||st||" + deal1 + "rh||ah|Board 68|sv|n|mb|p|mb|p|mb|p|mb|p|pg||qx|o|" + deal2 + "sv|e|mb|p|mb|p|mb|p|mb|p|pg||",
         "[Event \"\"]\r\n"
         "[Site \"\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"68\"]\r\n"
         "[West \"\"]\r\n"
         "[North \"\"]\r\n"
         "[East \"\"]\r\n"
         "[South \"\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"NS\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:94.Q8764.KT6.K97 JT532.T9.QJ8.AJ8 AK8.A53.A932.QT6 Q76.KJ2.754.5432\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Score \"NS 0\"]\r\n"
         "[Auction \"N\"]\r\n"
         "Pass  Pass  Pass  Pass\r\n"
         "[Play \"\"]\r\n"
         "*\r\n"
         "\r\n"
         "[Event \"\"]\r\n"
         "[Site \"\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"\"]\r\n"
         "[West \"\"]\r\n"
         "[North \"\"]\r\n"
         "[East \"\"]\r\n"
         "[South \"\"]\r\n"
         "[Dealer \"E\"]\r\n"
         "[Vulnerable \"EW\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:AKQ2.543.KJ2.876 43.8762.T943.T95 JT9.AKQ.8765.432 8765.JT9.AQ.AKQJ\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Score \"NS 0\"]\r\n"
         "[Auction \"E\"]\r\n"
         "Pass  Pass  Pass  Pass\r\n"
         "[Play \"\"]\r\n"
         "*\r\n"
         "\r\n"},
    };
    // Each input is converted on its own; boards are counted only within one conversion.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text is the entire output, so a board split wrongly or an extra board from
        // remark text shows up as a mismatch.
        EXPECT_EQ(ToPbn(c.lin + "\r\n"), c.pbn);
    }
}

// A first line that begins with the names item is a single-hand record, also
// when the names item is empty.
TEST(BoardReading, EmptyNamesItemStillStartsASingleHandRecord) {
    // The names item comes first, so this is read as a single-hand record. The event is `History
    // Hand` and `Board 5` comes from `ah`. `sv|o` gives `Vulnerable "None"`, and the four names
    // stay empty although `a,b,c,d` follows the empty `pn` value. `S6` is East's card and East is
    // on lead, so it stands in the first column.
    EXPECT_EQ(ToPbn("pn||a,b,c,d|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|rh||ah|Board 5|sv|o|"
                    "mb|1N|mb|p|mb|p|mb|p|pc|S6|mc|7|\r\n"),
              "[Event \"History Hand\"]\r\n"
              "[Site \"\"]\r\n"
              "[Date \"\"]\r\n"
              "[Board \"5\"]\r\n"
              "[West \"\"]\r\n"
              "[North \"\"]\r\n"
              "[East \"\"]\r\n"
              "[South \"\"]\r\n"
              "[Dealer \"N\"]\r\n"
              "[Vulnerable \"None\"]\r\n"
              "[Room \"Open\"]\r\n"
              "[Deal \"S:94.Q8764.KT6.K97 JT532.T9.QJ8.AJ8 AK8.A53.A932.QT6 Q76.KJ2.754.5432\"]\r\n"
              "[Scoring \"IMP\"]\r\n"
              "[Declarer \"N\"]\r\n"
              "[Contract \"1NT\"]\r\n"
              "[Result \"7\"]\r\n"
              "[Score \"NS 90\"]\r\n"
              "[Auction \"N\"]\r\n"
              "1NT   Pass  Pass  Pass\r\n"
              "[Play \"E\"]\r\n"
              "S6 -  -  -  \r\n"
              "*\r\n"
              "\r\n");
    // Without a vulnerability item the record still converts.
    EXPECT_NE(ToPbn("pn||a,b,c,d|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|mb|p|\r\n")
                  .find("[Event \"History Hand\"]"),
              std::string::npos);
}

}  // namespace
}  // namespace boardlark
