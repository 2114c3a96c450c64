#pragma once
#include "lin/auction_play_scan.h"
#include "lin/conversion_state.h"
#include "writers/kind_writer.h"
#include "writers/writer_options.h"

namespace boardlark {

// Writes a board as one PBN game to output.
void WritePbnBoard(const ConversionState& board, const WriterOptions& options, const WriterOutput& output,
          AuctionCarry& carry);

}  // namespace boardlark
