/*
 * Drives ParseRecordLine one line at a time against a ConversionState that lives across calls, the
 * way a file is read. Header lines (vg, rs, pn) fill the event fields, the results list and the
 * player names and return false; later board lines read that stored data to fill room, board
 * number, dealer, vulnerability, hands, result and names, leaving the unparsed tail in
 * CurrentLine. In the cases shown a line with a deal item returns true and a qx line without one
 * returns false. State that carries between boards, such as the dealer, is tested by reusing one
 * state.
 */
#include <gtest/gtest.h>

#include "lin/record_parser.h"

namespace boardlark {
namespace {

// One board line: room "o", board 1, dealer digit 3 and three hands, then "sv|n" before the calls.
// With no rotation, digit 3 gives North and "n" gives NS; parsing stops after the vulnerability
// letter, so "|mb|p|mb|1S|" stays in CurrentLine for the auction reader.
const char* const kWorkedExample =
    "qx|o1|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|rh||ah|Board 1|sv|n|mb|p|mb|1S|";

// Assign replaces the current line before each parse, so each call sees only its own text;
// rotation 0 means no seat turn.
bool Parse(ConversionState& state, const std::string& line, int rotation = 0) {
    state.CurrentLine.Assign(line);
    return ParseRecordLine(state, rotation);
}

// Each hand is indexed by suit from 1 to 4 in spade, heart, diamond, club order, as the worked
// example shows; entry 0 is not read here.
std::array<std::string, 4> HandOf(const ConversionState& state, int seat) {
    const auto& hand = state.Hands[static_cast<std::size_t>(seat)];
    return {hand[1], hand[2], hand[3], hand[4]};
}

using Hand = std::array<std::string, 4>;

// The deal's hands go to South, West and North in that order, and East gets the thirteen cards
// none of them holds: Q76, KJ2, 754, 5432. Without rotation each compass seat maps to itself.
TEST(RecordParser, WorkedExampleWithoutRotation) {
    ConversionState state;
    ResetForRun(state);
    ASSERT_TRUE(Parse(state, kWorkedExample));
    EXPECT_EQ(state.RoomIndex, 1);
    EXPECT_EQ(state.RoomName, "Open");
    EXPECT_EQ(state.BoardNo, "1");
    EXPECT_EQ(state.BoardCount, 1);
    EXPECT_EQ(state.Dealer, "North");
    EXPECT_EQ(state.Vulnerability, "NS");
    EXPECT_EQ(HandOf(state, kSouth), (Hand{"94", "Q8764", "KT6", "K97"}));
    EXPECT_EQ(HandOf(state, kWest), (Hand{"JT532", "T9", "QJ8", "AJ8"}));
    EXPECT_EQ(HandOf(state, kNorth), (Hand{"AK8", "A53", "A932", "QT6"}));
    EXPECT_EQ(HandOf(state, kEast), (Hand{"Q76", "KJ2", "754", "5432"}));
    EXPECT_EQ(state.CurrentLine.Rest(), "|mb|p|mb|1S|");
    EXPECT_EQ(state.SeatAtNorth, kNorth);
    EXPECT_EQ(state.SeatAtSouth, kSouth);
}

// Each step of rotation moves the dealer one seat along North, West, South, East and swaps NS and
// EW vulnerability on odd steps. seatsNESW lists the seat placed at North, East, South and West;
// rotation 1, for example, puts East's hand at North.
TEST(RecordParser, RotationTurnsDealerVulnerabilityAndSeatMap) {
    struct Case {
        int rotation;
        const char* dealer;
        const char* vulnerability;
        std::array<int, 4> seatsNESW;
    };
    const Case cases[] = {
        {0, "North", "NS", {kNorth, kEast, kSouth, kWest}},
        {1, "West", "EW", {kEast, kSouth, kWest, kNorth}},
        {2, "South", "NS", {kSouth, kWest, kNorth, kEast}},
        {3, "East", "EW", {kWest, kNorth, kEast, kSouth}},
    };
    for (const Case& c : cases) {
        ConversionState state;
        ResetForRun(state);
        ASSERT_TRUE(Parse(state, kWorkedExample, c.rotation));
        EXPECT_EQ(state.Dealer, c.dealer) << c.rotation;
        EXPECT_EQ(state.Vulnerability, c.vulnerability) << c.rotation;
        EXPECT_EQ((std::array<int, 4>{state.SeatAtNorth, state.SeatAtEast, state.SeatAtSouth, state.SeatAtWest}),
                  c.seatsNESW)
            << c.rotation;
    }
}

// Row is the dealer digit minus one and column the rotation: with no rotation digits 1 to 4 give
// South, West, North, East, and each further rotation moves South to East, East to North, North to
// West, West to South. A fresh state per pair keeps an earlier dealer out of each check.
TEST(RecordParser, DealerTableCoversEveryDigitAndRotation) {
    const char* const expected[4][4] = {
        {"South", "East", "North", "West"},
        {"West", "South", "East", "North"},
        {"North", "West", "South", "East"},
        {"East", "North", "West", "South"},
    };
    for (int digit = 1; digit <= 4; ++digit) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            ConversionState state;
            ASSERT_TRUE(Parse(state, "qx|o1|md|" + std::to_string(digit) + ",|sv|o|", rotation));
            EXPECT_EQ(state.Dealer, expected[digit - 1][rotation]) << digit << " " << rotation;
        }
    }
    // A digit outside 1..4 keeps the dealer of the board before.
    ConversionState state;
    // Digit 2 sets West as the dealer; the next line on the same state then tests what an
    // out-of-range digit leaves behind.
    ASSERT_TRUE(Parse(state, "qx|o1|md|2,|sv|o|"));
    ASSERT_TRUE(Parse(state, "qx|o2|md|9,|sv|o|"));
    EXPECT_EQ(state.Dealer, "West");
}

// Only the lower-case letters o, n, e, b and the marks "-" and "0" are known; upper-case N and the
// unknown x leave the vulnerability empty. In every case parsing stops right after the letter, so
// the rest always starts at the bar before "mb".
TEST(RecordParser, VulnerabilityLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"o", "None"}, {"-", "None"}, {"0", "None"}, {"n", "NS"}, {"e", "EW"},
        {"b", "All"},  {"N", ""},     {"x", ""},
    };
    for (const auto& [letter, word] : cases) {
        ConversionState state;
        ASSERT_TRUE(Parse(state, std::string("qx|o1|md|1,|sv|") + letter + "|mb|p|"));
        EXPECT_EQ(state.Vulnerability, word) << letter;
        EXPECT_EQ(state.CurrentLine.Rest(), "|mb|p|");
    }
}

// The header line returns false yet fills the event from the first vg field, the site from the
// second, the visiting team from the sixth and the home team from the eighth. Results are taken
// per board number, the open room from entry 2(n-1) and the closed room from the next one, with
// PASS or pass read as P and a missing or empty entry as "". BoardCount rises only when the board
// number differs from the line before, so the closed room keeps it and a returning board 1 counts
// as 4.
TEST(RecordParser, EightNamesTwoRoomsAndResultEntriesInOrder) {
    ConversionState state;
    ResetForRun(state);
    EXPECT_FALSE(Parse(state, "vg|Cup,Venue,I,1,16,Lions,0,Tigers,0|rs|3NS=,PASS,4SN-1,,pass|"
                              "pn|S1,W1,N1,E1,S2,W2,N2,E2|"));
    EXPECT_EQ(state.EventName, "Cup");
    EXPECT_EQ(state.SiteName, "Venue");
    EXPECT_EQ(state.VisitTeam, "Lions");
    EXPECT_EQ(state.HomeTeam, "Tigers");
    EXPECT_TRUE(state.TeamsPresent);

    struct Step {
        const char* line;
        int boardCount;
        const char* result;
        const char* southName;
        const char* westName;
    };
    const Step steps[] = {
        {"qx|o1|md|1,|sv|o|", 1, "3NS=", "S1", "W1"},
        {"qx|c1|md|1,|sv|o|", 1, "P", "S2", "W2"},
        {"qx|o2|md|1,|sv|o|", 2, "4SN-1", "S1", "W1"},
        {"qx|c2|md|1,|sv|o|", 2, "", "S2", "W2"},
        {"qx|o3|md|1,|sv|o|", 3, "P", "S1", "W1"},
        {"qx|c3|md|1,|sv|o|", 3, "", "S2", "W2"},
        // A board that comes back reads its own entries, found by its number.
        {"qx|o1|md|1,|sv|o|", 4, "3NS=", "S1", "W1"},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(Parse(state, step.line)) << step.line;
        EXPECT_EQ(state.BoardCount, step.boardCount) << step.line;
        EXPECT_EQ(state.CurrentResult(), step.result) << step.line;
        EXPECT_EQ(state.NameOf(kSouth), step.southName) << step.line;
        EXPECT_EQ(state.NameOf(kWest), step.westName) << step.line;
    }
}

// The parse of this header line is left unchecked; only what it leaves for the two boards is
// tested.
TEST(RecordParser, ResultsStartAfterTheFirstRsKeyOfTheLine) {
    // "|rs|" qualifies the line, but the list starts after the first "rs|",
    // here the end of the name "Ayers".
    ConversionState state;
    ResetForRun(state);
    Parse(state, "pn|Ayers|rs|3NS=,4S|");
    ASSERT_TRUE(Parse(state, "qx|o1|md|1,|sv|o|"));
    // The open room reads the first entry, which runs from the first "rs|" (the end of "Ayers") to
    // the next bar, so it is just "rs"; the closed room then finds no second entry.
    EXPECT_EQ(state.CurrentResult(), "rs");
    ASSERT_TRUE(Parse(state, "qx|c1|md|1,|sv|o|"));
    EXPECT_EQ(state.CurrentResult(), "");
}

// Names past the eighth are appended to the closed-room cycle: the ninth joins South's closed name
// "e" as "ei" and the tenth joins West's "f" as "fj". A later line of four names clears the
// closed-room slots, so a closed-room board then names South as "".
TEST(RecordParser, NamesPastEightContinueTheClosedRoomCycle) {
    ConversionState state;
    Parse(state, "pn|a,b,c,d,e,f,g,h,i,j|");
    EXPECT_EQ(state.PlayerNames[kSouth][2], "ei");
    EXPECT_EQ(state.PlayerNames[kWest][2], "fj");
    Parse(state, "pn|a,b,c,d|");
    EXPECT_EQ(state.PlayerNames[kSouth][2], "");
    ASSERT_TRUE(Parse(state, "qx|c1|md|1,|sv|o|"));
    EXPECT_EQ(state.NameOf(kSouth), "");
}

// Empty team fields leave TeamsPresent false; a header that ends before its team fields leaves
// both teams empty; a value with no closing bar is read to the end of the line, and the site then
// stays empty.
TEST(RecordParser, EventHeaderFieldsStopAtTheClosingBar) {
    ConversionState state;
    Parse(state, "vg|Cup,Venue,I,1,16,,0,,0|");
    EXPECT_EQ(state.EventName, "Cup");
    EXPECT_FALSE(state.TeamsPresent);
    Parse(state, "vg|Cup,Venue|pn|x,y,z,w,v,u,t,s|");
    EXPECT_EQ(state.SiteName, "Venue");
    EXPECT_EQ(state.VisitTeam, "");
    EXPECT_EQ(state.HomeTeam, "");
    EXPECT_FALSE(state.TeamsPresent);
    Parse(state, "vg|Only");
    EXPECT_EQ(state.EventName, "Only");
    EXPECT_EQ(state.SiteName, "");
}

// "IMP" is chosen whenever the header holds IMP Pairs, even alongside MP Pairs; an MP Pairs event
// alone gives "MP".
TEST(RecordParser, ScoringPrefersImpPairs) {
    ConversionState state;
    ResetForRun(state);
    Parse(state, "vg|MP Pairs event|");
    EXPECT_EQ(state.Scoring, "MP");
    Parse(state, "vg|IMP Pairs and MP Pairs|");
    EXPECT_EQ(state.Scoring, "IMP");
}

TEST(RecordParser, DealEdgeCases) {
    ConversionState state;
    // A card named twice belongs to the later hand; rank letters before a suit are ignored.
    ASSERT_TRUE(Parse(state, "qx|o1|md|1AS2,S2H3,,|sv|o|"));
    EXPECT_EQ(state.Hands[kSouth][1], "");
    EXPECT_EQ(state.Hands[kWest][1], "2");
    EXPECT_EQ(state.Hands[kWest][2], "3");
    EXPECT_EQ(state.Hands[kEast][1], "AKQJT9876543");
    // Lower-case suit letters place nothing: East holds all 52 cards.
    ASSERT_TRUE(Parse(state, "qx|o1|md|3s94h8,|sv|o|"));
    EXPECT_EQ(HandOf(state, kEast), (Hand{"AKQJT98765432", "AKQJT98765432", "AKQJT98765432", "AKQJT98765432"}));
}

TEST(RecordParser, UnfinishedDealLinesReadAsFarAsTheyGo) {
    ConversionState state;
    // No "|md|": the whole line is passed over and East holds every card.
    ASSERT_TRUE(Parse(state, "md|3SA,|sv|n|"));
    EXPECT_EQ(state.Hands[kEast][1], "AKQJT98765432");
    EXPECT_EQ(state.Vulnerability, "");
    EXPECT_EQ(state.CurrentLine.Rest(), "");
    // A deal with no vulnerability after it.
    ASSERT_TRUE(Parse(state, "qx|o2|md|1SA,SK"));
    EXPECT_EQ(state.Hands[kSouth][1], "A");
    EXPECT_EQ(state.Hands[kWest][1], "K");
    EXPECT_EQ(state.Vulnerability, "");
    EXPECT_EQ(state.BoardNo, "2");
    // An empty vulnerability value: its closing bar is read as the letter.
    ASSERT_TRUE(Parse(state, "qx|o3|md|1SA,|svx||mb|p|"));
    EXPECT_EQ(state.Vulnerability, "");
    EXPECT_EQ(state.CurrentLine.Rest(), "mb|p|");
}

TEST(RecordParser, OnlyTheFirstBoardOfALineIsParsed) {
    ConversionState state;
    // Parsing stops after the first board's vulnerability, so the second board's qx item is left,
    // untouched, in the rest of the line.
    ASSERT_TRUE(Parse(state, "qx|o1|md|1,|sv|o|mb|p|qx|o2|md|2,|sv|b|"));
    EXPECT_EQ(state.BoardNo, "1");
    EXPECT_EQ(state.CurrentLine.Rest(), "|mb|p|qx|o2|md|2,|sv|b|");
    // A board line with no deal returns false but still sets the board number and the room.
    EXPECT_FALSE(Parse(state, "qx|o2|st||"));
    EXPECT_EQ(state.BoardNo, "2");
    EXPECT_EQ(state.RoomName, "Open");
}

}  // namespace
}  // namespace boardlark
