#pragma once
// Checks every deal of a lin file: thirteen cards a hand, no card twice, and
// which cards are missing when anything was wrong.
#include <string>
#include <string_view>
#include <vector>

namespace boardlark {

// The report lines for the lin text (already split into lines by the caller).
std::vector<std::string> VerifyDealLines(const std::vector<std::string>& lines);

// Reads the file and returns its report lines; throws FileError when it cannot be read.
std::vector<std::string> VerifyDeals(const std::string& path);

}  // namespace boardlark
