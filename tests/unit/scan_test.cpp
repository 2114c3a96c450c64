// The shared walk over calls and cards: how calls are recognised, completed
// and laid out by each writer's style, where the auction ends, and how cards
// are grouped into tricks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lin/auction_play_scan.h"
#include "writers/call_styles.h"
#include "scan_board_fixture.h"

namespace boardlark {
namespace {

using testing::SetUpExampleBoard;

// What a case writes shows where the layout stood when the auction ended:
// the padding of the open cell, a row break or the line end.
struct AuctionCase {
    // Label given to SCOPED_TRACE, so a failing case names itself in the test output.
    const char* name;
    // Passed to DealerDigit: only "", "South", "West", "North" or "East" are accepted, any other
    // text throws logic_error, and "" gives digit '0', which leaves the dealer empty.
    const char* dealer;
    // Copied into AuctionCarry::NoLevelBefore; false stands for a board read on after an earlier
    // one that ended on a level digit.
    bool noLevelBefore;
    // The board's text after the vulnerability item; it replaces the example board's own auction
    // and play.
    const char* line;
    // All the sink holds after the scan; ReadBoard writes nothing to the sink, so this is
    // ScanAuction's output alone.
    const char* written;
    // What the view still holds when ScanAuction returns, which is where a play scan would start.
    const char* rest;
};

struct AuctionRun {
    std::string written;
    std::string rest;
};

// Reads the example board with the given dealer and rest, then scans its auction with the given
// style; laterLines stand as the input lines after the board's line.
AuctionRun RunAuction(const CallStyle& style, const char* dealer, bool noLevelBefore, const char* line,
                      std::vector<std::string> laterLines = {}) {
    ConversionState state;
    StringSink out;
    SetUpExampleBoard(state, out, dealer, line);
    // Off only when the read-on of an earlier board ended on a level digit:
    // no single line starts a board so.
    AuctionCarry carry;
    carry.NoLevelBefore = noLevelBefore;
    // Set after the board is read, so only the auction scan can see these lines;
    // ForumStyleStopsAtTheEndOfItsLine checks that it leaves them alone.
    state.InFile = NormalisedInput(std::move(laterLines));
    AuctionRun run;
    // ReadBoard leaves CurrentLine at the first item after the vulnerability, so the view starts
    // at the case's line text.
    LineView view = state.CurrentLine.View();
    ScanAuction(state, view, carry, out, style);
    run.written = out.Text();
    run.rest = std::string(view.Rest());
    return run;
}

void ExpectAuctionCases(const CallStyle& style, const std::vector<AuctionCase>& cases) {
    for (const AuctionCase& c : cases) {
        // Names the case in the message of every failed expectation inside the loop.
        SCOPED_TRACE(c.name);
        const AuctionRun run = RunAuction(style, c.dealer, c.noLevelBefore, c.line);
        EXPECT_EQ(run.written, c.written);
        EXPECT_EQ(run.rest, c.rest);
    }
}

// Dealer South puts the first call in the last column: the pass-out case shows thirteen blank
// characters before the first P, then a row break.
TEST(ScanAuctionTest, TextStyleLaysCallsOutInSeatColumns) {
    ExpectAuctionCases(TextCallStyle(), {
        {"alert keeps the call open; 'd' after '!' is a double", "West", true,
         "|mb|1C!|an|short clubs|mb|d|pg||pc|D3|", " 1C! X       \r\n", "|pc|D3|"},
        {"'d' after a level is diamonds, a call value 'd' a double", "West", true,
         "|mb|1d|mb|d|pc|", " 1D  X       \r\n", "|pc|"},
        {"'-' writes nothing and completes nothing", "North", true,
         "|mb|-|pc|", "         \r\n", "|pc|"},
        {"pass-out, dealer South: the first pass completes the row", "South", true,
         "|mb|p|mb|p|mb|p|mb|p|pg||", "             P\r\n P   P   P       \r\n", ""},
        {"auction ending with South's call: two lines of one space", "West", true,
         "|mb|p|mb|p|mb|p|mb|p|pc|", " P   P   P   P\r\n \r\n \r\n", "|pc|"},
        {"an empty dealer starts in West's column", "", true,
         "|mb|1H|pc|", " 1H      \r\n", "|pc|"},
        {"a page mark among the calls does not end the auction", "West", true,
         "|mb|1S|nt|welcome back|pg||mb|2S|pc|SA|", " 1S  2S      \r\n", "|pc|SA|"},
        {"the first card ends the auction: the lead is not read as a call", "West", true,
         "|mb|1S|mb|p|pc|SA|pc|S2|", " 1S  P       \r\n", "|pc|SA|pc|S2|"},
        {"a first 'd' after a board that ended on a level digit", "West", false,
         "|mb|d|pc|", " D       \r\n", "|pc|"},
        {"no trump and redouble widths", "West", true,
         "|mb|1N|mb|x|mb|r|mb|p|pc|", " 1NT X   XX  P\r\n \r\n \r\n", "|pc|"},
        {"a stray character shares the next call's cell", "West", true,
         "|mb|1S|mb|?|mb|p|pc|", " 1S  ?P       \r\n", "|pc|"},
        {"an empty call value completes nothing", "West", true,
         "|mb||mb|p|pc|", " P       \r\n", "|pc|"},
        {"no card: the auction runs to the end of the line", "West", true,
         "|mb|1S|mb|p", " 1S  P       \r\n", ""},
        {"'!' as the last character of the line keeps the call open", "West", true,
         "|mb|1C!", " 1C!\r\n \r\n", ""},
    });
}

// Each call is padded to six characters, as in "1S    ", but the fourth call on a row gets a line
// end instead of padding: four passes give "Pass  Pass  Pass  Pass\r\n".
TEST(ScanAuctionTest, PbnStyleStartsInColumnOneAndPadsToSix) {
    ExpectAuctionCases(PbnCallStyle(), {
        {"1N!", "South", true, "|mb|1N!|pc|", "1NT!  \r\n", "|pc|"},
        {"1s", "South", true, "|mb|1s|pc|", "1S    \r\n", "|pc|"},
        {"1d", "South", true, "|mb|1d|pc|", "1D    \r\n", "|pc|"},
        {"d after a call ending in a letter", "South", true, "|mb|1S|mb|d|pc|", "1S    X     \r\n", "|pc|"},
        {"r", "South", true, "|mb|r|pc|", "XX    \r\n", "|pc|"},
        {"p", "South", true, "|mb|p|pc|", "Pass  \r\n", "|pc|"},
        {"p!", "South", true, "|mb|p!|pc|", "Pass! \r\n", "|pc|"},
        {"7N", "South", true, "|mb|7N|pc|", "7NT   \r\n", "|pc|"},
        {"four calls: one line, no empty line", "North", true,
         "|mb|p|mb|p|mb|p|mb|p|pc|", "Pass  Pass  Pass  Pass\r\n", "|pc|"},
        {"five calls: two lines", "North", true,
         "|mb|p|mb|p|mb|p|mb|p|mb|1H|pc|", "Pass  Pass  Pass  Pass\r\n1H    \r\n", "|pc|"},
        {"1NT spelled out leaves its T in the next cell", "West", true,
         "|mb|1NT|mb|p|pc|", "1NT   TPass  \r\n", "|pc|"},
        {"no card: stops at the end of the line", "West", true,
         "|mb|1S|mb|p", "1S    Pass  \r\n", ""},
    });
}

// Seats before the dealer show as "-" cells: dealer North gives one, East two, South three, West
// none.
TEST(ScanAuctionTest, ForumStyleUsesSuitTextsAndNoBreakSpaces) {
    ExpectAuctionCases(ForumCallStyle(), {
        {"the example auction, dealer North", "North", true,
         "|mb|1C!|an|short clubs|mb|d|mb|1S|mb|p|mb|2S|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||pc|D3|",
         "&#160;-&#160;&#160;&#160;&#160;&#160;1[Cl]!&#160;&#160;&#160;Dbl&#160;&#160;&#160;1[Sp]\r\n"
         "&#160;Pass&#160;&#160;2[Sp]&#160;&#160;&#160;&#160;Pass&#160;&#160;4[Sp]\r\n"
         "&#160;Pass&#160;&#160;Pass&#160;&#160;Pass&#160;&#160;", "|pc|D3|"},
        {"dealer South: three empty cells, the first call ends the row", "South", true,
         "|mb|p|mb|1d|mb|d|pc|",
         "&#160;-&#160;&#160;&#160;&#160;&#160;-&#160;&#160;&#160;&#160;&#160;-&#160;&#160;&#160;&#160;&#160;"
         "Pass\r\n&#160;1[Di]&#160;&#160;&#160;&#160;Dbl&#160;&#160;&#160;", "|pc|"},
        {"dealer East, no trump and redouble", "East", true,
         "|mb|1N|mb|r|pc|",
         "&#160;-&#160;&#160;&#160;&#160;&#160;-&#160;&#160;&#160;&#160;&#160;1NT&#160;&#160;&#160;RDbl\r\n&#160;", "|pc|"},
        {"dealer West, hearts", "West", true, "|mb|2h|pc|", "&#160;2[He]&#160;&#160;&#160;&#160;", "|pc|"},
    });
}

// A board's auction ends with its own line: the following lines of the input
// are left for the boards they hold.
TEST(ScanAuctionTest, ForumStyleStopsAtTheEndOfItsLine) {
    const AuctionRun run = RunAuction(ForumCallStyle(), "West", true, "|mb|1S|mb|p", {"|mb|2S|", "qx|o2|"});
    EXPECT_EQ(run.written, "&#160;1[Sp]&#160;&#160;&#160;&#160;Pass&#160;&#160;");
    // The line ends without a card, so nothing is left, and the two later lines are not consumed.
    EXPECT_EQ(run.rest, "");
}

// Each card as "card@position", a trick close as "/".
std::string PlayEvents(const std::string& line) {
    LineView view(line, 0);
    std::string events;
    // The first callback gets each card with its place in the trick, 1 to 4; the second is called
    // after every fourth card and once more for a trick left unfinished.
    ScanPlay(
        view,
        [&](std::string_view card, int position) { events += std::string(card) + "@" + std::to_string(position) + " "; },
        [&] { events += "/ "; });
    return events;
}

TEST(ScanPlayTest, TakesCardsFourToATrick) {
    struct Case {
        const char* line;
        const char* events;
    };
    // As the cases show, a card is read upper-cased and cut to two characters ("s10" gives "S1").
    // A card cut off by the line end keeps what is there ("D"). A line with no card calls neither
    // callback.
    const Case cases[] = {
        {"|pg||pc|D3|pc|D2|pc|D5|pc|DA|pc|S5|pc|S3|mc|11|", "D3@1 D2@2 D5@3 DA@4 / S5@1 S3@2 / "},
        {"|pg||pc|C2|pc|C3|pc|C4|pc|C5|mc|13|", "C2@1 C3@2 C4@3 C5@4 / "},
        {"|pg||pc|sa|", "SA@1 / "},
        {"|pc|s10|", "S1@1 / "},
        {"|mb|1S|mb|p|pg||pc|h2|", "H2@1 / "},
        {"|pc|D", "D@1 / "},
        {"|mb|p|pg||mc|0|", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(PlayEvents(c.line), c.events);
    }
}

// A single line of several megabytes must be walked once, not searched again
// at every step.
TEST(ScanPlayTest, LongLinesAreWalkedOnce) {
    // Each pass is followed by an alert item, and each card by an unknown "xx" item, so both scans
    // must step over items they do not use.
    std::string line = "|";
    for (int i = 0; i < 100000; ++i) line += "mb|p|an|alert text|";
    line += "pg|";
    for (int i = 0; i < 100000; ++i) line += "pc|S2|xx|";
    ConversionState state;
    StringSink out;
    // Dealer West puts the first call in column one, so rows hold exactly four passes.
    SetUpExampleBoard(state, out, "West", line);
    LineView view = state.CurrentLine.View();
    AuctionCarry carry;
    // The same view goes on to ScanPlay afterwards, so the auction scan must stop where the play
    // begins.
    ScanAuction(state, view, carry, out, PbnCallStyle());
    // 100000 passes at four to a row give 25000 rows; each row is three six-character cells, a
    // four-character "Pass" and "\r\n", 24 characters.
    EXPECT_EQ(out.Text().size(), 25000u * 24u);  // rows of four passes, 24 characters each
    int cards = 0;
    int tricks = 0;
    ScanPlay(view, [&](std::string_view, int) { ++cards; }, [&] { ++tricks; });
    EXPECT_EQ(cards, 100000);
    // 100000 cards fill 25000 tricks exactly, so no extra close follows for an unfinished trick.
    EXPECT_EQ(tricks, 25000);
}

}  // namespace
}  // namespace boardlark
