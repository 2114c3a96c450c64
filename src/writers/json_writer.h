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
#include <memory>

#include "writers/kind_writer.h"
#include "writers/writer_options.h"

namespace boardlark {

// The document's version: it grows when a field changes meaning or goes.
inline constexpr int kJsonDocumentVersion = 1;

// The writer of a run's document: the run's first board opens it; its end
// closes it, so that a run that wrote no board gets a whole document with no
// boards, and a failed run's boards are followed by its message.
std::unique_ptr<KindWriter> MakeJsonWriter(const WriterOptions& options, const WriterOutput& output);

}  // namespace boardlark
