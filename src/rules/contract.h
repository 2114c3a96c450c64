#pragma once
// Declarer, contract, tricks, opening leader and duplicate score, all read from
// one result entry such as "4HSX-2" (level, strain, declarer, doubling, outcome).
// Results are text; an empty text means the value is not known.
#include <string>
#include <string_view>

namespace boardlark {

// rotation: 0 no turn, 1 West shown as South, 2 North shown as South, 3 East shown as South.
std::string RotatedDeclarer(std::string_view entry, int rotation);
std::string ContractText(std::string_view entry);
// Throws InvalidIntegerError where a number of the entry cannot be read.
std::string TricksTaken(std::string_view entry);
std::string OpeningLeader(std::string_view entry, int rotation);
// North-South score; vulnerability is the displayed word ("None", "NS", "EW", "All", ...).
// Throws InvalidIntegerError where a number of the entry cannot be read.
std::string DuplicateScore(std::string_view entry, std::string_view vulnerability, int rotation);

}  // namespace boardlark
