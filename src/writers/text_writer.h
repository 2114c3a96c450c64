#pragma once
#include "lin/conversion_state.h"
#include "writers/writer_options.h"

namespace boardlark {

// Appends the current board to state.OutFile, consuming state.CurrentLine.
void WriteTextBoard(ConversionState& state, const WriterOptions& options);

}  // namespace boardlark
