#pragma once
// The JSON kind: one document a run, written board by board. The document is
//   {"format":"boardlark-json","version":1,"event":{...},"boards":[
//   {board},
//   {board}
//   ]}
// (a run that fails after writing boards ends it '],"error":"MESSAGE"}'),
// one board a line, lines ending in LF, keys always in the same order; its
// schema is docs/boardlark-json-1.schema.json. Seats are the seats of the
// file (the run does not turn the table for this kind), written "N", "E",
// "S", "W". Calls, cards and the claim are read by the board reader
// (lin/board_reading.h), the result as the other kinds read it.
#include <string>

#include "base/text_io.h"
#include "lin/conversion_state.h"
#include "writers/writer_options.h"

namespace boardlark {

// The document's version: it grows when a field changes meaning or goes.
inline constexpr int kJsonDocumentVersion = 1;

// Writes the board that the parser has just completed; the run's first board
// opens the document first.
void WriteJsonBoard(ConversionState& state, const WriterOptions& options);

// Closes the run's document; a run that wrote no board gets a whole document
// with no boards; a failed run's boards are followed by its message.
void EndJsonDocument(TextSink& out, int boardsWritten, const std::string* failure);

}  // namespace boardlark
