#pragma once
// Who wins a trick, and how many tricks the declaring side took.
#include <string_view>

namespace boardlark {

// Tricks won by the side that did not lead to the first trick. playText starts at
// the "pc|" of the first card; trump is the strain letter ('N' gives no trumps).
// A last trick that stops short of its fourth card is not counted.
int CountDeclarerTricks(std::string_view playText, char trump);

// The better of a (winning so far) and b (played after it).
std::string_view TrickWinner(std::string_view a, std::string_view b, char trump);

}  // namespace boardlark
