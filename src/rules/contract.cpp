#include "rules/contract.h"

namespace boardlark {
// Placeholder bodies until the rules land.
std::string RotatedDeclarer(std::string_view, int) { return {}; }
std::string ContractText(std::string_view) { return {}; }
std::string TricksTaken(std::string_view) { return {}; }
std::string OpeningLeader(std::string_view, int) { return {}; }
std::string DuplicateScore(std::string_view, std::string_view, int) { return {}; }
}  // namespace boardlark
