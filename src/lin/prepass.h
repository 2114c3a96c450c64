#pragma once
// The pre-pass: re-cuts the input into one header line and one line per board
// item "qx|", adds a vulnerability item where a deal lacks one, cuts ",BOARD"
// tails, and rewrites a single-hand record's first line.
#include <string>
#include <string_view>
#include <vector>

namespace boardlark {

// inputLines are the lines of the input file (line ends removed, byte order mark
// dropped). Returns the lines of the normalised copy. Throws InvalidIntegerError
// for a board label that is not a whole number.
std::vector<std::string> NormaliseLin(const std::vector<std::string>& inputLines);

}  // namespace boardlark
