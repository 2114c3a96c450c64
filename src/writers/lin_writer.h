#pragma once
#include "lin/conversion_state.h"

namespace boardlark {

// Writes the current board as one line of tournament lin (kind 9) or
// teaching-table lin (kind 10). Throws InvalidIntegerError for a board label
// that is not a whole number.
void WriteLinBoard(ConversionState& state, int outputKind);

}  // namespace boardlark
