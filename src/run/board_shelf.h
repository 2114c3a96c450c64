#pragma once
// The boards of one input, read once and kept so that any board can be
// written again alone: what the browser's Boards view lists, finds and draws.
//
// Reading goes as a conversion to the JSON kind goes (the checking pass, the
// units, the pre-pass, the record parser: the same boards in the same order),
// but writes no board. For each board it keeps the line the parser read it
// from and the little the state carried into that line from the lines before
// (the board count, the room, the label before it, the dealer, the scoring,
// and which lines gave the event, the results list and the names); and it
// hands on, in batches, the few facts of each board that a list needs
// (label, room, vulnerability, names, opening lead, result).
//
// A board asked for later is read again from those lines alone into a fresh
// state, and written by the JSON kind's writer: its text is the line a
// conversion of the whole input to the JSON kind writes for that board.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run/conversion_run.h"
#include "run/run_options.h"

namespace boardlark {

struct ConversionState;

class BoardShelf {
public:
    // Each batch is one JSON array of boards, each board an array:
    //   [label, room, vulnerability, north, east, south, west, lead, result]
    // with vulnerability and lead null when there is none, and result null or
    //   [passedOut, declarer, contract, tricks, scoreNS]
    // as the JSON kind's result gives them (null where it writes null).
    using FactsBatch = std::function<void(std::string_view batch)>;

    BoardShelf();
    ~BoardShelf();
    BoardShelf(const BoardShelf&) = delete;
    BoardShelf& operator=(const BoardShelf&) = delete;

    // Reads the input, keeping its boards; options give the progress and
    // Cancel (the kind is the JSON kind whatever they say). Throws what a
    // conversion to the JSON kind would throw (the checking pass's failures
    // before any board); the boards read before a failure are kept.
    void Read(const RunInput& input, const RunOptions& options, const FactsBatch& onBatch);

    int Count() const;
    // The JSON kind's line for the board (from 0), without the comma that
    // follows it in a document; with the analysis when options ask for it.
    std::string BoardJson(int index, const RunOptions& options) const;
    // The JSON kind's document as the input's first board opens it, with no
    // boards: the event and the teams. Empty when the input has no board.
    std::string EventJson() const { return eventJson_; }

private:
    struct Lines;
    struct Board;
    struct Carried;
    class Reader;

    ConversionState& HeaderState(const std::array<int, 3>& headerLines) const;

    std::unique_ptr<Lines> lines_;
    std::unique_ptr<Carried> carried_;
    std::deque<Board> boards_;
    std::string eventJson_;
    // The state of the header lines read last for a board asked for, and which lines they were.
    mutable std::unique_ptr<ConversionState> header_;
    mutable std::array<int, 3> headerKey_{};
};

}  // namespace boardlark
