#pragma once
// Declarer, contract, tricks, opening leader and duplicate score, all read from
// one result entry such as "4HSX-2" (level, strain, declarer, doubling, outcome).
// Results are text; an empty text means the value is not known.
#include <string>
#include <string_view>

#include "rules/seat_turn.h"

namespace boardlark {

// The declarer's letter as the turn shows it.
std::string RotatedDeclarer(std::string_view entry, const SeatTurn& turn);
std::string ContractText(std::string_view entry);
// Throws InvalidIntegerError where a number of the entry cannot be read.
std::string TricksTaken(std::string_view entry);
std::string OpeningLeader(std::string_view entry, const SeatTurn& turn);
// North-South score as the turn shows the table; vulnerability is the shown
// word ("None", "NS", "EW", "All", ...).
// Throws InvalidIntegerError where a number of the entry cannot be read.
std::string DuplicateScore(std::string_view entry, std::string_view vulnerability, const SeatTurn& turn);

}  // namespace boardlark
