#pragma once
// A board state set up by hand, as the record parser would leave it, for the
// tests of the auction and play scans, the plain-text writer and the merge.
#include <string>

#include "base/text_io.h"
#include "lin/conversion_state.h"

namespace boardlark::testing {

// The made-up deal used throughout: board "1", dealer North, nobody vulnerable,
// no rotation, Ann North, Bob East, Cid South, Dee West.
inline constexpr const char* kExampleBoardRest =
    "|mb|1C!|an|short clubs|mb|d|mb|1S|mb|p|mb|2S|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||"
    "pc|D3|pc|D2|pc|D5|pc|DA|pc|S5|pc|S3|pc|SA|pc|S9|pc|C6|pc|C2|pc|CA|pc|C5|mc|11|";

inline void SetRotation(ConversionState& state, int north, int east, int south, int west) {
    state.SeatAtNorth = north;
    state.SeatAtEast = east;
    state.SeatAtSouth = south;
    state.SeatAtWest = west;
}

inline void SetHand(ConversionState& state, int seat, const char* spades, const char* hearts,
                    const char* diamonds, const char* clubs) {
    state.Hands[seat] = {"", spades, hearts, diamonds, clubs};
}

inline void SetUpExampleBoard(ConversionState& state, StringSink& out, std::string rest = kExampleBoardRest) {
    state.OutFile = &out;
    state.NoLevelBefore = true;
    state.BoardNo = "1";
    state.Dealer = "North";
    state.Vulnerability = "None";
    SetRotation(state, kNorth, kEast, kSouth, kWest);
    SetHand(state, kNorth, "AKQ2", "543", "KJ2", "876");
    SetHand(state, kEast, "JT9", "AKQ", "8765", "432");
    SetHand(state, kSouth, "8765", "JT9", "AQ", "AKQJ");
    SetHand(state, kWest, "43", "8762", "T943", "T95");
    state.NameRoom = 1;
    state.PlayerNames[kNorth][1] = "Ann";
    state.PlayerNames[kEast][1] = "Bob";
    state.PlayerNames[kSouth][1] = "Cid";
    state.PlayerNames[kWest][1] = "Dee";
    state.CurrentLine.Assign(std::move(rest));
}

}  // namespace boardlark::testing
