#include "rules/seat_turn.h"

namespace boardlark {

namespace {

// Recorded seat shown at North, East, South and West for each rotation.
constexpr int kSeatMap[4][4] = {
    {kNorth, kEast, kSouth, kWest},
    {kEast, kSouth, kWest, kNorth},
    {kSouth, kWest, kNorth, kEast},
    {kWest, kNorth, kEast, kSouth},
};

// Dealer word shown, by lin dealer digit (1 South, 2 West, 3 North, 4 East)
// and rotation.
constexpr const char* kDealerTable[4][4] = {
    {"South", "East", "North", "West"},
    {"West", "South", "East", "North"},
    {"North", "West", "South", "East"},
    {"East", "North", "West", "South"},
};

constexpr std::string_view kClockwise = "NESW";

int PlaceIndex(Seat shown) {
    switch (shown) {
        case kNorth: return 0;
        case kEast: return 1;
        case kSouth: return 2;
        case kWest: return 3;
    }
    return 0;
}

}  // namespace

int SeatTurn::RecordedAt(Seat shown) const { return kSeatMap[rotation_][PlaceIndex(shown)]; }

const char* SeatTurn::DealerWord(int dealerDigit) const {
    if (dealerDigit < 1 || dealerDigit > 4) return nullptr;
    return kDealerTable[dealerDigit - 1][rotation_];
}

std::string_view SeatTurn::VulnerabilityWord(char letter) const {
    const bool sidesSwapped = rotation_ == 1 || rotation_ == 3;
    switch (letter) {
        case 'o':
        case '-':
        case '0': return "None";
        case 'n': return sidesSwapped ? "EW" : "NS";
        case 'e': return sidesSwapped ? "NS" : "EW";
        case 'b': return "All";
        default: return "";
    }
}

char SeatTurn::ShownSeatLetter(char recorded) const {
    const std::size_t seat = kClockwise.find(recorded);
    if (seat == std::string_view::npos) return recorded;
    // The seat shown as South moves back by the rotation around the table.
    return kClockwise[(seat + 4 - static_cast<std::size_t>(rotation_)) % 4];
}

}  // namespace boardlark
