#pragma once
// One board's calls and cards, read from the text that follows its deal: the
// calls in order with the seat that made each, then the cards with the trick
// and the place in the trick of each. This is the one reading of what happened
// at the table that the worked-out result, the single-hand rewrite and the
// notes share; a writer that lays calls and cards out (auction_play_scan.h)
// finds the same auction end and the same cards.
//
// The auction is every call before the first card: it ends at the first
// "|pc|" of the text (the end of the text when there is none), whatever page
// marks ("pg||") stand among the calls. The play is every "pc|" from there on.
// Calls and cards are items: a key counts at the start of the text or right
// after a bar, never inside a remark or an explanation.
//
// The readers hold views into the text and read it once, left to right; they
// keep nothing per call or card, so a very long line costs no memory. A call's
// valueAt is where the notes (writers/notes.h) find its explanation; the
// winner of a trick is WinningCard (worked_result.h).
#include <cstddef>
#include <string_view>

namespace boardlark {

enum class CallKind { Bid, Pass, Double, Redouble };

struct BoardCall {
    std::string_view value;   // the value as written: "2h!", "P", "d"
    std::size_t valueAt = 0;  // where the value starts in the text
    CallKind kind = CallKind::Pass;
    int level = 0;        // 1..7 for a bid, else 0
    char strain = '\0';   // 'C', 'D', 'H', 'S' or 'N' for a bid, else '\0'
    // Lin dealer numbering: 1 South, 2 West, 3 North, 4 East; the first call
    // is the dealer's, then clockwise. 0 when the dealer is not 1..4.
    int seat = 0;
};

struct BoardCard {
    // The two characters after "pc|", upper-cased (a suit letter and a rank
    // letter); fewer where the text ends first.
    char letters[2] = {};
    std::size_t length = 0;
    std::size_t valueAt = 0;  // where the card starts in the text
    int trick = 1;     // 1, 2, ...: four consecutive cards make a trick
    int position = 1;  // 1..4 in its trick; 1 is the lead
    std::string_view Text() const { return {letters, length}; }  // "SA"
};

// Where the auction of text ends at or after from: the bar of its first
// "|pc|", or the end of the text.
std::size_t AuctionEndOf(std::string_view text, std::size_t from = 0);

// Whether a card item's key ("pc|") starts at at: the key at the start of the
// text or right after a bar. A "pc|" typed into a remark or an explanation
// ("12-13 pc|") is text.
inline bool IsCardItemAt(std::string_view text, std::size_t at) {
    return text[at] == 'p' && text[at + 1] == 'c' && text[at + 2] == '|' && (at == 0 || text[at - 1] == '|');
}

// Where the next card item starts at or after from; npos when none.
inline std::size_t FindCardKey(std::string_view text, std::size_t from) {
    // Cards stand a few characters apart: a plain loop beats the library's
    // searches, which call memchr or memcmp for every candidate.
    for (std::size_t at = from; at + 3 <= text.size(); ++at)
        if (IsCardItemAt(text, at)) return at;
    return std::string_view::npos;
}

// The calls of a board: the values of the "mb|" items of its auction (an item
// key at the start of the text or right after a bar). A value is a bid when it
// starts with a level 1..7 followed by a strain letter (either case); else its
// first letter, either case, makes it a pass (P), a double (D) or a redouble
// (R); any other value ("", "-", "?") is no call and takes no turn.
class CallReader {
public:
    // text starts where the board's calls start (after its vulnerability value).
    CallReader(std::string_view text, int dealerDigit);

    // The next call; false after the last.
    bool Next(BoardCall& call);
    // Where the auction ends (AuctionEndOf the text).
    std::size_t AuctionEnd() const { return auction_.size(); }
    // Where the last call item read so far ends (the bar after its value); 0
    // before the first.
    std::size_t AfterLastCall() const { return afterLastCall_; }

private:
    std::string_view text_;
    std::string_view auction_;  // the text up to its auction end
    std::size_t from_ = 0;
    std::size_t afterLastCall_ = 0;
    int dealerDigit_ = 0;
    int turns_ = 0;  // calls read so far
};

// The cards of a board's play, in order, from its auction end on.
class CardReader {
public:
    CardReader(std::string_view text, std::size_t auctionEnd) : text_(text), from_(auctionEnd) {}

    // The next card; false after the last.
    bool Next(BoardCard& card);

private:
    std::string_view text_;
    std::size_t from_;
    int count_ = 0;
};

// The number of tricks of a claim item's value: one or two digits, at most 13;
// -1 for any other value.
int ClaimedTricks(std::string_view value);

// The value of the first "mc|" item (key at the text's start or after a bar)
// at or after from; found false when there is none.
struct ClaimItem {
    bool found = false;
    std::string_view value;
};
ClaimItem FindClaimItem(std::string_view text, std::size_t from);

}  // namespace boardlark
