#pragma once
// Turns the first line of a single-hand record (begins "pn|" or "mn||pn|") into
// a one-board record with a header, a result worked out from the auction and the
// claim or the play, and a board item.
#include <string>
#include <string_view>

namespace boardlark {

// Throws InvalidIntegerError for a dealer character or claim value that is no number.
std::string RewriteSingleHand(std::string_view line);

// Tricks won by the side that did not lead to the first trick. playText starts at
// the "pc|" of the first card; trump is the strain letter ('N' gives no trumps).
// A last trick that stops short of its fourth card is not counted.
int CountDeclarerTricks(std::string_view playText, char trump);

// The better of a (winning so far) and b (played after it).
std::string_view TrickWinner(std::string_view a, std::string_view b, char trump);

}  // namespace boardlark
