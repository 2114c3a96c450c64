#include "lin/single_hand.h"

namespace boardlark {
// Placeholder bodies until the single-hand rewrite lands.
std::string RewriteSingleHand(std::string_view line) { return std::string(line); }
int CountDeclarerTricks(std::string_view, char) { return 0; }
std::string_view TrickWinner(std::string_view a, std::string_view, char) { return a; }
}  // namespace boardlark
