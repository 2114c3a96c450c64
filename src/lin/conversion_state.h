#pragma once
// The conversion state: everything a run knows about the file header and the
// current board, written by the record parser and read by the writers. Seats,
// suits and ranks are indexed from 1 as in lin practice; index 0 is unused.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_io.h"
#include "lin/line_cursor.h"
#include "rules/seat_turn.h"

namespace boardlark {

// Suits of the board state: 1 spades, 2 hearts, 3 diamonds, 4 clubs.
inline constexpr char kSuitLetters[] = " SHDC";
// Rank n (1 ace .. 13 two) is kRankLetters[n].
inline constexpr char kRankLetters[] = " AKQJT98765432";
inline constexpr char kSeatLetters[] = " WNES";
inline constexpr const char* kSeatWords[] = {"", "West", "North", "East", "South"};

// The lines of the normalised copy of the input, read one at a time: either
// produced by the pre-pass as they are asked for, or given as a list.
class NormalisedInput {
public:
    NormalisedInput() = default;
    explicit NormalisedInput(std::vector<std::string> lines);
    // next fills its argument with the following line, or returns false at the end.
    explicit NormalisedInput(std::function<bool(std::string&)> next) : next_(std::move(next)) {}
    bool AtEnd();
    // The next line swapped into line, whose old text is dropped but whose room
    // goes to the line after: a loop that reads every line this way allocates
    // nothing a line. The caller checks AtEnd first.
    void ReadLineInto(std::string& line);

private:
    std::function<bool(std::string&)> next_;
    std::string ahead_;
    bool hasAhead_ = false;
};

// The result entries of a header, kept in one text: the one table that grows
// with the number of boards, so it stores no string per entry.
class ResultTable {
public:
    void Clear() {
        text_.clear();
        ends_.clear();
    }
    void Reserve(std::size_t entries, std::size_t characters) {
        ends_.reserve(entries);
        text_.reserve(characters);
    }
    // Entries come in order: board 1 open room, board 1 closed room, board 2 ...
    void Add(std::string_view entry) {
        text_ += entry;
        ends_.push_back(text_.size());
    }
    // Boards the list holds entries for (the last may lack its closed room).
    std::size_t BoardsHeld() const { return (ends_.size() + 1) / 2; }
    // Entry of a board (from 1) and room (0 open, 1 closed); empty when there is none.
    std::string_view Entry(std::size_t board, std::size_t room) const {
        const std::size_t index = (board - 1) * 2 + room;
        if (board < 1 || index >= ends_.size()) return {};
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(text_).substr(begin, ends_[index] - begin);
    }

private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

struct ConversionState {
    NormalisedInput InFile;        // the normalised copy of the input
    LineCursor CurrentLine;        // consumed from the left by the parser and writers

    std::string Dealer;            // displayed frame: "North", "East", "South", "West"
    std::string BoardNo;
    std::string PrevBoardNo;
    std::string Vulnerability;     // displayed frame: "None", "NS", "EW", "All" or empty
    std::string Scoring;           // "IMP" or "MP"
    std::string EventName;
    std::string SiteName;
    std::string VisitTeam;
    std::string HomeTeam;
    std::string HeaderFirstBoard;  // the event header's first board (its fourth field)
    std::string RoomName;          // "Open" or "Closed"

    // PlayerNames[seat][room], internal seats; room 1 open, 2 closed, 0 never filled.
    std::array<std::array<std::string, 3>, 5> PlayerNames{};
    // The entries of "rs|", two per board (open room, closed room), any number of boards.
    ResultTable Results;

    int BoardCount = 0;
    int RoomIndex = 0;
    // The current board's lin dealer digit (1 South, 2 West, 3 North, 4 East;
    // 0 for any other character) and where its calls start in CurrentLine
    // (right after its vulnerability value): what its own calls and cards are
    // read from.
    int DealerDigit = 0;
    std::size_t BoardTextStart = 0;

    // Hands[seat][suit]: rank letters from ace down, internal seats.
    std::array<std::array<std::string, 5>, 5> Hands{};
    // CardOwner[suit][rank]: internal seat holding the card.
    std::array<std::array<int, 14>, 5> CardOwner{};
    int CardsNamed = 0;            // cards the deal text named, repeats included
    std::string RepeatedCard;      // the first card the deal named twice ("SA"); empty when none

    SeatTurn Turn;                 // the turn of the table shown: every shown seat goes through it
    int SeatAtNorth = 0;
    int SeatAtEast = 0;
    int SeatAtSouth = 0;
    int SeatAtWest = 0;

    int SeatCursor = 0;
    int NameRoom = 0;
    // An event header of this unit named teams.
    bool TeamsPresent = false;
    // The current board is the first since an event header that named teams
    // (a match's teams are shown with its first board).
    bool FirstBoardOfTeams = false;
    bool TeamsNamedSinceLastBoard = false;

    // The entry the results list gives the current board and room; empty when
    // it gives none. The list holds two entries a board from the header's
    // first board on: a board whose label is a number reads its own place
    // there, so a file that starts later, skips a board or repeats one reads
    // each board's own result. Without such a place (no header, a label that
    // is no number, a place outside the list) it reads the entry at the count
    // of boards seen so far.
    std::string_view GivenResult() const;
    // The result entry of the current board and room: the one the results
    // list gives, else the one its own calls and cards give (WorkOutResult);
    // empty when neither gives one.
    std::string CurrentResult() const;
    // The name shown for an internal seat in the current name room.
    const std::string& NameOf(int seat) const;
    // The holding of an internal seat in a suit; empty for a seat outside 1..4.
    const std::string& HoldingOf(int seat, int suit) const;
    // The four holdings of a seat, spades to clubs, joined by separator.
    std::string HandText(int seat, std::string_view separator) const;
};

// Run-start values: scoring, event, site, labels, room name, board count, results.
void ResetForRun(ConversionState& state);

}  // namespace boardlark
