#pragma once
// Who wins a trick.
#include <string_view>

namespace boardlark {

// The better of a (winning so far) and b (played after it).
std::string_view TrickWinner(std::string_view a, std::string_view b, char trump);

}  // namespace boardlark
