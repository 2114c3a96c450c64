#include "lin/single_hand.h"

#include <algorithm>
#include <string>

#include "base/errors.h"
#include "base/text_search.h"
#include "lin/worked_result.h"

namespace boardlark {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Positions are 1-based and lengths may come out negative from position
// arithmetic, so both are kept signed and wide.
using Pos = long long;


// Position of the first occurrence of needle in text, 0 when it does not occur.
Pos FirstPos(std::string_view text, std::string_view needle) {
    const std::size_t at = text.find(needle);
    return at == kNone ? 0 : static_cast<Pos>(at) + 1;
}

// n characters from 1-based position i; fewer at the end of the text, none for
// n <= 0, and i below 1 counts as 1.
std::string_view CopyText(std::string_view text, Pos i, Pos n) {
    if (i < 1) i = 1;
    if (n <= 0 || i > static_cast<Pos>(text.size())) return {};
    return text.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(n));
}

// Index in text for inserting before the character at 1-based position i.
std::size_t InsertIndex(std::string_view text, Pos i) {
    if (i < 1) return 0;
    return std::min(static_cast<std::size_t>(i - 1), text.size());
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool BeginsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The line after its leading empty items ("st||", "mn||", ...); an empty names
// item ("pn||") is where a record starts, not an item before it, and an empty
// board label ("qx||") starts a board.
std::string_view AfterEmptyItems(std::string_view line) {
    while (line.size() >= 4 && IsLetter(line[0]) && IsLetter(line[1]) && line[2] == '|' && line[3] == '|' &&
           !BeginsWith(line, "pn|") && !BeginsWith(line, "qx|")) {
        line.remove_prefix(4);
    }
    return line;
}

// Where the board item goes into a record: right before its deal item, as an
// item of its own ("pn|a,b,c,d|qx|o5|md|..."); after an empty item
// ("st||md|") it takes that item's closing bar ("st|qx|o5|md|..."). Whether it
// needs a closing bar of its own is returned in ownBar.
std::size_t BoardItemPlace(std::string_view line, bool& ownBar) {
    const std::size_t deal = InsertIndex(line, FirstPos(line, "|md|"));
    ownBar = deal > 0 && deal < line.size() && line[deal - 1] != '|';
    return ownBar ? deal + 1 : deal;
}

}  // namespace

// A record without a title gets "|", which a later step reports as no board
// number. The title usually comes before the vulnerability ("|Board 5|sv|o|");
// some programs write it after ("|sv|b|ah|Board 10|mb|"): it then runs to its
// own end.
std::string_view BoardTitleLabel(std::string_view line) {
    const std::size_t board = line.find("|Board ");
    const std::size_t vulnerability = line.find("|sv");
    if (board == kNone || vulnerability == kNone) return "|";
    const std::size_t start = board + 7;
    if (vulnerability < board) {
        const std::string_view title = line.substr(std::min(start, line.size()));
        return title.substr(0, title.find('|'));
    }
    const Pos at = static_cast<Pos>(board) + 1;
    return CopyText(line, at + 7, static_cast<Pos>(vulnerability) + 1 - at - 7);
}

// A record carries no board item: a line that holds one is a board of a file
// (an export that puts its names first, "mn||pn|,,,|qx|o8|...").
bool IsSingleHandRecord(std::string_view line) {
    return BeginsWith(AfterEmptyItems(line), "pn|") && FindItemStart(line, 'q', 'x') == kNone;
}

bool IsNamelessHand(std::string_view line) { return BeginsWith(AfterEmptyItems(line), "md|"); }

std::string WithEmptyNames(std::string_view line) {
    std::string named = "pn|,,,|";
    named += line;
    return named;
}


std::string RewriteSingleHand(std::string_view line) {
    const int dealer = StrToInt(CopyText(line, FirstPos(line, "md|") + 3, 1));
    const std::string_view label = BoardTitleLabel(line);
    // A record carries no results list: its result comes from its own calls
    // and cards, read as a board's are.
    const WorkedOutResult result = WorkOutResult(line, 0, dealer);
    bool ownBar = false;
    const std::size_t boardItemAt = BoardItemPlace(line, ownBar);

    std::string out;
    out.reserve(line.size() + result.entry.size() + 2 * label.size() + 64);
    out += "vg|History Hand,,P,";
    out += label;
    out += ',';
    out += label;
    out += ",,,,,|rs|";
    out += result.entry;
    out += '|';
    out += line.substr(0, boardItemAt);
    out += "qx|o";
    out += label;
    if (ownBar) out += '|';
    out += line.substr(boardItemAt);
    if (result.tricksFromPlay) {
        out += "mc|";
        out += std::to_string(result.tricks);
        out += "|pg||";
    }
    return out;
}

}  // namespace boardlark
