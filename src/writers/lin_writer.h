#pragma once
#include "lin/conversion_state.h"
#include "writers/writer_options.h"

namespace boardlark {

// Writes the current board as one line of the lin of the output kind
// (tournament or teaching table). Throws InvalidIntegerError for a board label
// that is not a whole number.
void WriteLinBoard(ConversionState& state, const WriterOptions& options);

}  // namespace boardlark
