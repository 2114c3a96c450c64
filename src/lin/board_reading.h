#pragma once
// One board's calls and cards, read from its line from where its calls start
// (right after its vulnerability value): the calls in order with the seat that
// made each, then the cards with the place in its trick of each,
// the claim, and the notes of the line (alerts and remarks). This is the one
// reading of what happened at the table: the writers, the worked-out result,
// the single-hand rewrite and the notes all read calls, cards and notes here.
//
// The auction is every call before the first card: it ends at the first
// "|pc|" from where the calls start (the end of the line when there is none),
// whatever page marks ("pg||") stand among the calls. The play is every "pc|"
// from there on. Calls and cards are items: a key counts at the start of the
// line or right after a bar, never inside a remark or an explanation.
//
// The readers hold views into the line and read it once, left to right; they
// keep nothing per call or card, so a very long line costs no memory.
// Positions are positions in the line. A call's valueAt is where the notes
// find its explanation; the winner of a trick is WinningCard (worked_result.h).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii.h"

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
    // 1..4 in its trick (four consecutive cards make a trick); 1 is the lead.
    int position = 1;
    std::string_view Text() const { return {letters, length}; }  // "SA"
};

// Where the auction of a line ends at or after from: the bar of its first
// "|pc|", or the end of the line.
std::size_t AuctionEndOf(std::string_view line, std::size_t from = 0);

// Whether a card item's key ("pc|") starts at at: the key at the start of the
// line or right after a bar. A "pc|" typed into a remark or an explanation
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

// Where the last card item of the text starts; npos when none. Read from the
// end: a play's last card stands near the end of its line.
inline std::size_t FindLastCardKey(std::string_view text) {
    for (std::size_t at = text.size(); at >= 3; --at)
        if (IsCardItemAt(text, at - 3)) return at - 3;
    return std::string_view::npos;
}

// Whether a call item's key ("mb|") starts at at: at the start of the text or
// right after a bar.
inline bool IsCallItemAt(std::string_view text, std::size_t at) {
    return text[at] == 'm' && text[at + 1] == 'b' && text[at + 2] == '|' && (at == 0 || text[at - 1] == '|');
}

// Where the next call item starts at or after from; npos when none. Calls,
// too, stand a few characters apart.
inline std::size_t FindCallKey(std::string_view text, std::size_t from) {
    for (std::size_t at = from; at + 3 <= text.size(); ++at)
        if (IsCallItemAt(text, at)) return at;
    return std::string_view::npos;
}

// A call item as written: its value, whatever it holds ("2h!", "P", "-", "?",
// ""), and where the value starts in the line.
struct CallItem {
    std::string_view value;
    std::size_t valueAt = 0;
};

// Every "mb|" item of a board's auction, in order, calls or not: what a
// listing lays out character by character.
class CallItemReader {
public:
    // from: where the board's calls start in line.
    CallItemReader(std::string_view line, std::size_t from);

    // The next item; false after the last.
    bool Next(CallItem& item);
    // Where the auction ends (AuctionEndOf the line from where the calls start).
    std::size_t AuctionEnd() const { return auction_.size(); }

private:
    std::string_view line_;
    std::string_view auction_;  // the line up to its auction end
    std::size_t from_;
};

// The calls of a board: the values of its call items that are calls. A value
// is a bid when it starts with a level 1..7 followed by a strain letter
// (either case); else its first letter, either case, makes it a pass (P), a
// double (D) or a redouble (R); any other value ("", "-", "?") is no call and
// takes no turn.
class CallReader {
public:
    // from: where the board's calls start in line.
    CallReader(std::string_view line, std::size_t from, int dealerDigit);

    // The next call; false after the last.
    bool Next(BoardCall& call);
    // Where the auction ends (AuctionEndOf the line from where the calls start).
    std::size_t AuctionEnd() const { return items_.AuctionEnd(); }
    // Where the last call item read so far ends (the bar after its value);
    // where the calls start before the first.
    std::size_t AfterLastCall() const { return afterLastCall_; }

private:
    CallItemReader items_;
    std::size_t afterLastCall_;
    int dealerDigit_ = 0;
    int turns_ = 0;  // calls read so far
};

// The cards of a board's play, in order, from its auction end on.
class CardReader {
public:
    CardReader(std::string_view line, std::size_t auctionEnd) : text_(line), from_(auctionEnd) {}

    // The next card; false after the last.
    bool Next(BoardCard& card) {
        constexpr std::size_t kKeySize = 3;  // "pc|"
        const std::size_t key = FindCardKey(text_, from_);
        if (key == std::string_view::npos) return false;
        const std::size_t at = key + kKeySize;
        card.valueAt = at;
        card.length = at + 2 <= text_.size() ? 2 : text_.size() - at;
        for (std::size_t i = 0; i < card.length; ++i) card.letters[i] = UpperAscii(text_[at + i]);
        card.position = static_cast<int>(count_ % 4) + 1;
        ++count_;
        from_ = at;
        return true;
    }

private:
    std::string_view text_;
    std::size_t from_;
    unsigned count_ = 0;
};

// An explanation ("an|") as written, with the call item before it.
struct AlertItem {
    std::size_t callValueAt = std::string_view::npos;  // where that call's value starts; npos without one
    std::string_view call;                             // that call's value as written, such as "2h!"
    std::string_view explanation;
};

// A remark ("nt|") as written, and where its item starts.
struct RemarkItem {
    std::size_t at = 0;
    std::string_view text;
};

// The notes of a deal line, item by item from the line's start: the line is
// walked as key and value in turn, and a key counts with spaces or control
// characters before it (what joined input lines can leave). An explanation
// follows the last call item before it; one before any call follows none.
// onAlert(const AlertItem&) and onRemark(const RemarkItem&) are called in
// line order.
template <typename OnAlert, typename OnRemark>
void ReadNotes(std::string_view line, OnAlert&& onAlert, OnRemark&& onRemark);

// The number of tricks of a claim item's value: one or two digits, at most 13;
// -1 for any other value.
int ClaimedTricks(std::string_view value);

// The value of the first "mc|" item (key at the line's start or after a bar)
// at or after from; found false when there is none.
struct ClaimItem {
    bool found = false;
    std::string_view value;
};
ClaimItem FindClaimItem(std::string_view text, std::size_t from);

namespace board_reading_detail {
// A key as the notes walk reads it: spaces or control characters before it
// are passed over.
inline bool IsNoteKey(std::string_view token, std::string_view key) {
    std::size_t first = 0;
    while (first < token.size() && static_cast<unsigned char>(token[first]) <= ' ') ++first;
    return token.substr(first) == key;
}
}  // namespace board_reading_detail

template <typename OnAlert, typename OnRemark>
void ReadNotes(std::string_view line, OnAlert&& onAlert, OnRemark&& onRemark) {
    using board_reading_detail::IsNoteKey;
    AlertItem alert;
    std::size_t itemAt = 0;
    while (itemAt < line.size()) {
        const std::size_t keyEnd = line.find('|', itemAt);
        if (keyEnd == std::string_view::npos) break;
        const std::size_t valueAt = keyEnd + 1;
        std::size_t valueEnd = line.find('|', valueAt);
        if (valueEnd == std::string_view::npos) valueEnd = line.size();
        const std::string_view key = line.substr(itemAt, keyEnd - itemAt);
        const std::string_view value = line.substr(valueAt, valueEnd - valueAt);
        if (IsNoteKey(key, "mb")) {
            alert.callValueAt = valueAt;
            alert.call = value;
        } else if (IsNoteKey(key, "an")) {
            alert.explanation = value;
            onAlert(alert);
        } else if (IsNoteKey(key, "nt")) {
            onRemark(RemarkItem{itemAt, value});
        }
        itemAt = valueEnd + 1;
    }
}

}  // namespace boardlark
