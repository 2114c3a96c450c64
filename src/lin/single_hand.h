#pragma once
// Turns a single-hand record (a line that begins "pn|", or "mn||pn|") into
// a one-board record with a header, a result worked out from the auction and the
// claim or the play, and a board item.
#include <string>
#include <string_view>

namespace boardlark {

// A single-hand record begins with its names item, "pn|", or with empty items
// before it ("mn||pn|", "st||pn|"), as hand histories and links write it, and
// holds no board item: a line that starts with one ("qx||pn|...") or carries
// one ("mn||pn|,,,|qx|o8|...") is a board.
bool IsSingleHandRecord(std::string_view line);

// A single hand that carries no names: its deal comes first, alone or after
// empty items ("md|...", "st||md|..."). Links hold such hands.
bool IsNamelessHand(std::string_view line);

// A nameless hand made a single-hand record: an empty names item in front.
std::string WithEmptyNames(std::string_view line);

// The label of a board's title: the text between "|Board " and the first
// "|sv" of the line, or, where that "|sv" stands before the title, the title's
// text up to its own end (the next bar); "|" when the line lacks either.
std::string_view BoardTitleLabel(std::string_view line);

// Throws InvalidIntegerError for a dealer character or claim value that is no number.
std::string RewriteSingleHand(std::string_view line);

}  // namespace boardlark
