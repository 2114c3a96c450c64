#pragma once
// The result entry of a board worked out from its own calls and cards, for a
// board that the file gives no result for (a "My Hands" download carries no
// results list; a single-hand record never does).
#include <array>
#include <string>
#include <string_view>

#include "lin/board_reading.h"

namespace boardlark {

struct WorkedOutResult {
    // The entry as a results list writes it ("4SN=", "3HWx-2", "P"); empty
    // when the calls and cards tell no result.
    std::string entry;
    // True when the tricks were counted from thirteen played tricks rather
    // than read from a claim.
    bool tricksFromPlay = false;
    int tricks = 0;  // tricks of the declaring side, when there is an entry
};

// The place (0..3) of the card that wins a trick of four consecutive cards:
// a higher card of the suit led, or a trump ('N' names none).
int WinningCard(const std::array<BoardCard, 4>& trick, char trump);

// from: where the board's calls start in line; dealerDigit is the deal's dealer
// (1 South, 2 West, 3 North, 4 East; any other value gives no entry).
//  - No bid: "P" after at least four calls, all passes; else no entry.
//  - An auction is finished when at least three calls follow the last bid and
//    the last three are passes; an unfinished one gives no entry.
//  - Contract: the last bid, "xx" when a redouble follows it, else "x" when a
//    double does. Declarer: the first player of the last bidder's side who
//    bid that strain.
//  - Tricks: the first claim item after the last call when it is a number of
//    tricks (ClaimedTricks); else, with at least 52 cards played, the tricks
//    the declaring side won of the first thirteen (declarer's left-hand
//    opponent leads, each trick's winner leads the next); else no entry.
WorkedOutResult WorkOutResult(std::string_view line, std::size_t from, int dealerDigit);

}  // namespace boardlark
