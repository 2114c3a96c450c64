#pragma once
#include "lin/auction_play_scan.h"
#include "lin/conversion_state.h"
#include "writers/kind_writer.h"
#include "writers/writer_options.h"

namespace boardlark {

// Writes a board as a forum post of the output kind to output; nothing for
// a kind that is no forum post.
void WriteForumBoard(const ConversionState& board, const WriterOptions& options, const WriterOutput& output,
          AuctionCarry& carry);

}  // namespace boardlark
