#pragma once
#include "writers/run_options.h"
#include "lin/conversion_state.h"

namespace boardlark {

// Appends the current board to state.OutFile, consuming state.CurrentLine.
void WriteForumBoard(ConversionState& state, const RunOptions& options);

}  // namespace boardlark
