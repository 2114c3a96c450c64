#pragma once
// The pre-pass: re-cuts the input into one header line and one line per board
// item "qx|" (at the start of a line or right after a bar, wherever it
// stands: several on one input line give several lines), adds a vulnerability item where a deal lacks one, cuts ",BOARD"
// tails, and rewrites a single-hand record's first line. It works line by line:
// each normalised line is handed on as soon as it is complete, so memory is
// bounded by the longest line.
#include <functional>
#include <string>
#include <string_view>

#include "base/line_source.h"

namespace boardlark {

// The items of a line the pre-pass looks for.
struct LineItems {
    std::size_t firstBoard = std::string_view::npos;  // where the first board item starts
    bool deal = false;                                // "md|"
    bool vulnerability = false;                       // "sv|" with a deal
};

class LinPrepass {
public:
    // Takes each input line (line end removed, byte order mark dropped) in turn.
    // Returns the normalised line completed by it, if any, in completed. Throws
    // InvalidIntegerError for a board label that is not a whole number.
    bool Feed(std::string_view inputLine, std::string& completed) { return Feed(inputLine, completed, nullptr); }
    // Feed, where owned holds the input line as its whole text and may be taken
    // (swapped or cut in place): a long line is then never copied.
    bool Feed(std::string& owned, std::string& completed) { return Feed(owned, completed, &owned); }
    // After Feed, and again while it returns true: a further normalised line
    // that the input line fed last completed (a line holding several board
    // items completes one for each).
    bool More(std::string& completed) { return pieceFrom_ < pieces_.size() && MorePieces(completed); }
    // After the last input line: the last normalised line, if there is one.
    bool Finish(std::string& completed);
    // Checks an input line for what Feed would throw, without building anything.
    void Check(std::string_view inputLine);
    // Check for every line of text (whole lines, line ends included, past the
    // first line): only the lines that hold a board or deal item are looked at.
    void CheckLines(std::string_view text);

private:
    bool Feed(std::string_view inputLine, std::string& completed, std::string* owner);
    bool MorePieces(std::string& completed);
    // Feed and Check for one piece of an input line (up to its second board
    // item), with the items found in it when they are known already.
    bool FeedPiece(std::string_view inputLine, std::string& completed, std::string* owner,
                   const LineItems* known);
    void CheckPiece(std::string_view line, const LineItems& items);

    std::string current_;  // the normalised line being gathered
    std::string label_;    // the board label, carried from line to line
    std::string changed_;  // an input line the pre-pass had to change before it is gathered
    std::string pieces_;   // an input line of several boards, read piece by piece
    std::size_t pieceFrom_ = 0;  // where its next piece starts
    bool firstLine_ = true;
    bool anyLineEnd_ = false;
    bool finished_ = false;
};

// The normalised lines of a line source, produced as they are asked for.
class NormalisedLineSource {
public:
    explicit NormalisedLineSource(LineSource& input) : input_(input) {}
    bool Next(std::string& line);

private:
    LineSource& input_;
    LinPrepass prepass_;
    std::string taken_;  // a long input line taken from the source
    bool inputDone_ = false;
};

// Reads a whole input through the pre-pass checks, unit by unit (see
// InputUnits); throws what the pre-pass would throw (InvalidIntegerError),
// LinkWithoutLinError for a link without lin, or FileError from the source.
// beforeLine, when given, is called before each input line (it may throw to stop).
void CheckLinInput(LineSource& input, const std::function<void()>& beforeLine = {});

}  // namespace boardlark
