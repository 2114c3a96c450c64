#pragma once
// The turn of the table a listing shows: which recorded seat sits at each
// place shown, and how the recorded dealer, vulnerability and declarer read
// once turned. A board is read as recorded; every shown seat goes through
// this one view.
#include <string_view>

namespace boardlark {

// Seats: 1 West, 2 North, 3 East, 4 South.
enum Seat : int { kWest = 1, kNorth = 2, kEast = 3, kSouth = 4 };

class SeatTurn {
public:
    // rotation: 0 no turn, 1 West shown as South, 2 North shown as South,
    // 3 East shown as South; any other number is no turn.
    constexpr explicit SeatTurn(int rotation = 0) : rotation_(rotation >= 0 && rotation <= 3 ? rotation : 0) {}

    constexpr int Rotation() const { return rotation_; }
    // The recorded seat shown at a place (kNorth, kEast, kSouth, kWest).
    int RecordedAt(Seat shown) const;
    // The dealer word shown for a lin dealer digit (1 South, 2 West, 3 North,
    // 4 East): "North", "East", "South" or "West"; nullptr for any other digit.
    const char* DealerWord(int dealerDigit) const;
    // The vulnerability word shown for a lin vulnerability letter: "None",
    // "NS", "EW" or "All"; empty for a letter that says none of them.
    std::string_view VulnerabilityWord(char letter) const;
    // The seat letter (N, E, S, W) shown for a recorded one; any other
    // character as it is.
    char ShownSeatLetter(char recorded) const;

private:
    int rotation_;
};

}  // namespace boardlark
