#pragma once
// The conversion state: everything a run knows about the file header and the
// current board, written by the record parser and read by the writers. Seats,
// suits and ranks are indexed from 1 as in lin practice; index 0 is unused.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_io.h"
#include "lin/line_cursor.h"

namespace boardlark {

class AnalysisSlots;

// Seats: 1 West, 2 North, 3 East, 4 South.
enum Seat : int { kWest = 1, kNorth = 2, kEast = 3, kSouth = 4 };
// Suits of the board state: 1 spades, 2 hearts, 3 diamonds, 4 clubs.
inline constexpr char kSuitLetters[] = " SHDC";
// Rank n (1 ace .. 13 two) is kRankLetters[n].
inline constexpr char kRankLetters[] = " AKQJT98765432";
inline constexpr char kSeatLetters[] = " WNES";
inline constexpr const char* kSeatWords[] = {"", "West", "North", "East", "South"};

// The lines of the normalised copy of the input, read one at a time.
class NormalisedInput {
public:
    NormalisedInput() = default;
    explicit NormalisedInput(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool AtEnd() const { return next_ >= lines_.size(); }
    // Moves the next line out; the caller checks AtEnd first.
    std::string ReadLine() { return std::move(lines_[next_++]); }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

struct ConversionState {
    NormalisedInput InFile;        // the normalised copy of the input
    TextSink* OutFile = nullptr;   // the output being written
    AnalysisSlots* Analysis = nullptr;  // takes the spots for double-dummy analysis; none when off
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
    std::string RoomName;          // "Open" or "Closed"

    // PlayerNames[seat][room], internal seats; room 1 open, 2 closed, 0 never filled.
    std::array<std::array<std::string, 3>, 5> PlayerNames{};
    // Results[board - 1][room - 1]: the entries of "rs|", two per board, any number of boards.
    std::vector<std::array<std::string, 2>> Results;

    std::array<std::string, 5> TrickCards{};  // PBN trick row, displayed seats 1..4
    int BoardCount = 0;
    int RoomIndex = 0;

    // Hands[seat][suit]: rank letters from ace down, internal seats.
    std::array<std::array<std::string, 5>, 5> Hands{};
    // CardOwner[suit][rank]: internal seat holding the card.
    std::array<std::array<int, 14>, 5> CardOwner{};
    int DealSeat = 0;
    int CardsNamed = 0;            // cards the deal text named, repeats included
    std::string RepeatedCard;      // the first card the deal named twice ("SA"); empty when none
    int SuitCursor = 0;
    bool NoLevelBefore = false;

    int SeatAtNorth = 0;
    int SeatAtEast = 0;
    int SeatAtSouth = 0;
    int SeatAtWest = 0;

    int SeatCursor = 0;
    int NameRoom = 0;
    bool TeamsPresent = false;

    // The result entry of the current board and room; empty when there is none.
    const std::string& CurrentResult() const;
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
