#pragma once
// A board read from a line of lin text by the record parser, as a run reads
// it, for the tests of the auction and play scans, the writers and the merge.
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/text_io.h"
#include "lin/conversion_state.h"
#include "lin/record_parser.h"
#include "writers/output_kinds.h"

namespace boardlark::testing {

// The auction and play of the made-up board used throughout, as they follow
// the vulnerability.
inline constexpr const char* kExampleBoardRest =
    "|mb|1C!|an|short clubs|mb|d|mb|1S|mb|p|mb|2S|mb|p|mb|4S|mb|p|mb|p|mb|p|pg||"
    "pc|D3|pc|D2|pc|D5|pc|DA|pc|S5|pc|S3|pc|SA|pc|S9|pc|C6|pc|C2|pc|CA|pc|C5|mc|11|";

// The made-up board: board "1", dealer North, nobody vulnerable, Ann North,
// Bob East, Cid South, Dee West; North AKQ2 543 KJ2 876, East JT9 AKQ 8765
// 432 (the cards nobody names), South 8765 JT9 AQ AKQJ, West 43 8762 T943 T95.
struct ExampleBoard {
    // Items before the board, such as the event header that names the scoring.
    std::string header;
    // The lin dealer digit: 1 South, 2 West, 3 North, 4 East.
    char dealer = '3';
    // The value of the vulnerability item: "o" none, "n", "e", "b"; empty for none given.
    std::string vulnerability = "o";
    std::string rest = kExampleBoardRest;

    std::string Line() const {
        return header + "pn|Cid,Dee,Ann,Bob|qx|o1|md|" + dealer +
               "S8765HJT9DAQCAKQJ,S43H8762DT943CT95,SAKQ2H543DKJ2C876,|sv|" + vulnerability + rest;
    }
};

// Starts a run as the conversion does and reads the board of one line: the
// state is left at the first item after the vulnerability.
inline void ReadBoard(ConversionState& state, StringSink&, const std::string& line, int rotation = 0) {
    ResetForRun(state);
    state.CurrentLine.Assign(line);
    if (!ParseRecordLine(state, rotation)) throw std::logic_error("the test's lin line holds no deal: " + line);
}

// Writes the board read into out, as the writer of the options' kind does in
// a run whose first board it is.
inline void WriteBoardOfKind(const ConversionState& board, const WriterOptions& options, StringSink& out) {
    MakeWriterOfKind(options, {out})->Write(board);
}

// The lin dealer digit of a dealer shown without rotation; a digit outside
// 1..4 names none, which leaves the dealer empty.
inline char DealerDigit(std::string_view dealer) {
    if (dealer.empty()) return '0';
    if (dealer == "South") return '1';
    if (dealer == "West") return '2';
    if (dealer == "North") return '3';
    if (dealer == "East") return '4';
    throw std::logic_error("no such dealer: " + std::string(dealer));
}

// The example board dealt by dealer, its auction and play being rest.
inline void SetUpExampleBoard(ConversionState& state, StringSink& out, std::string_view dealer, std::string rest) {
    ExampleBoard board;
    board.dealer = DealerDigit(dealer);
    board.rest = std::move(rest);
    ReadBoard(state, out, board.Line());
}

inline void SetUpExampleBoard(ConversionState& state, StringSink& out, const ExampleBoard& board = {}) {
    ReadBoard(state, out, board.Line());
}

inline void SetUpExampleBoard(ConversionState& state, StringSink& out, std::string rest) {
    ExampleBoard board;
    board.rest = std::move(rest);
    SetUpExampleBoard(state, out, board);
}

// For the few tests of a hand no lin deal holds (a deal of other than 52
// different cards): the writers show what they are given.
inline void SetHand(ConversionState& state, int seat, const char* spades, const char* hearts,
                    const char* diamonds, const char* clubs) {
    state.Hands[seat] = {"", spades, hearts, diamonds, clubs};
}

}  // namespace boardlark::testing
