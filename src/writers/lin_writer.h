#pragma once
#include "lin/auction_play_scan.h"
#include "lin/conversion_state.h"
#include "writers/kind_writer.h"
#include "writers/writer_options.h"

namespace boardlark {

// Writes a board as one line of the lin of the output kind (tournament or
// teaching table). Throws InvalidIntegerError for a board label that is not a
// whole number.
void WriteLinBoard(const ConversionState& board, const WriterOptions& options, const WriterOutput& output,
          AuctionCarry& carry);

}  // namespace boardlark
