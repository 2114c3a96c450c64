#pragma once
// Reads one line of the normalised copy into the conversion state.
#include "lin/conversion_state.h"

namespace boardlark {

// Processes state.CurrentLine. Returns true when the line carried a deal: the
// board is then complete and CurrentLine holds the rest of the line after the
// vulnerability letter.
bool ParseRecordLine(ConversionState& state, int rotation);

}  // namespace boardlark
