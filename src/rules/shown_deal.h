#pragma once
// A deal as a board shows it: what the double-dummy analysis is made of.
#include <array>
#include <string>

namespace boardlark {

// A deal as the board shows it, after the rotation.
struct ShownDeal {
    // holdings[seat][suit]: displayed seats 1 West .. 4 South, suits 1 spades .. 4 clubs.
    std::array<std::array<std::string, 5>, 5> holdings{};
    std::string dealer;         // "North", "East", "South", "West" or empty
    std::string vulnerability;  // "None", "NS", "EW", "All" or empty
    int cardsNamed = 0;         // cards the deal text named
    std::string repeatedCard;   // a card the deal named twice; empty when none
};

}  // namespace boardlark
