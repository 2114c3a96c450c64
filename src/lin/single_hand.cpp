#include "lin/single_hand.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/errors.h"
#include "rules/tricks.h"

namespace boardlark {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Positions are 1-based and lengths may come out negative from position
// arithmetic, so both are kept signed and wide.
using Pos = long long;

// Seat letters in the order of the deal's dealer digit: 1 South, 2 West, 3 North, 4 East.
constexpr std::string_view kSeatLetters = "SWNE";
constexpr std::string_view kStrainLetters = "SHDCN";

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

// Drops n characters from the left, stopping at the end of the text.

// The next occurrence of a needle at or after a start that only moves forward.
// The text is searched again only once the start has passed the occurrence
// found last, so walking a whole line costs one pass over it.
class NextOccurrence {
public:
    NextOccurrence(std::string_view text, std::string_view needle) : text_(text), needle_(needle) {}

    std::size_t From(std::size_t start) {
        if (!searched_ || (at_ != kNone && at_ < start)) {
            at_ = text_.find(needle_, start);
            searched_ = true;
        }
        return at_;
    }

private:
    std::string_view text_;
    std::string_view needle_;
    std::size_t at_ = kNone;
    bool searched_ = false;
};


struct Contract {
    std::string text;  // level, strain, declarer letter, "x" or "xx"; empty without a bid
};

// Position of the last "mb|" item whose value begins with one of the letters,
// npos when there is none. Only calls count: the letters of alerts, comments
// and bids ("2d") never mark a contract.
std::size_t LastCallStartingWith(std::string_view auction, std::string_view letters) {
    constexpr std::string_view kCallKey = "mb|";
    for (std::size_t at = auction.rfind(kCallKey); at != kNone; at = auction.rfind(kCallKey, at - 1)) {
        const std::size_t value = at + kCallKey.size();
        if (value < auction.size() && letters.find(auction[value]) != kNone) return at;
        if (at == 0) break;
    }
    return kNone;
}

// Walks the calls up to the final pass ("p|pg"), counting seats from the dealer.
// Each bid replaces the contract; the first bidder of a strain, on either side,
// becomes the declarer of a contract in that strain.
Contract WalkAuction(std::string_view auction, int dealer) {
    std::array<int, 5> firstNamer{};  // by strain "SHDCN"; 0 while nobody has bid it
    Contract contract;
    NextOccurrence finalPass(auction, "p|pg");
    NextOccurrence nextCall(auction, "mb|");
    // A redouble or double call anywhere after the bid marks it; the last such
    // call answers "does a call after this bid double it".
    const std::size_t lastRedouble = LastCallStartingWith(auction, "rR");
    const std::size_t lastDouble = LastCallStartingWith(auction, "dD");
    int seat = dealer;
    std::size_t here = 0;
    for (;;) {
        const std::size_t finalAt = finalPass.From(here);
        if (finalAt == kNone || finalAt <= here) break;
        const std::string_view call = auction.substr(here);
        if (call[0] >= '1' && call[0] <= '7') {
            const std::size_t strain = kStrainLetters.find(call[1]);
            if (strain != kNone && firstNamer[strain] == 0) firstNamer[strain] = seat;
            contract.text.assign(call.substr(0, 2));
            if (lastRedouble != kNone && lastRedouble >= here) {
                contract.text += "xx";
            } else if (lastDouble != kNone && lastDouble >= here) {
                contract.text += "x";
            }
        }
        const std::size_t callKey = nextCall.From(here);
        here = callKey == kNone ? std::min(here + 2, auction.size()) : callKey + 3;
        seat = seat % 4 + 1;
    }
    if (contract.text.size() >= 2) {
        const std::size_t strain = kStrainLetters.find(contract.text[1]);
        if (strain != kNone && firstNamer[strain] >= 1 && firstNamer[strain] <= 4) {
            contract.text.insert(2, 1, kSeatLetters[firstNamer[strain] - 1]);
        }
    }
    return contract;
}

struct Result {
    std::string text;       // the result entry; empty when it cannot be worked out
    bool fromPlay = false;  // counted from the cards rather than read from a claim
    long long tricks = 0;   // tricks of the declaring side, when counted from the play
};

std::string OffsetText(long long offset) {
    if (offset == 0) return "=";
    if (offset < 0) return std::to_string(offset);
    return "+" + std::to_string(offset);
}

// The claim value runs from after the first "mc|" to the next bar, or to the
// end of the line when no bar follows.
int ClaimedTricks(std::string_view line) {
    std::string_view claim = line.substr(line.find("mc|") + 3);
    return StrToInt(claim.substr(0, claim.find('|')));
}

Result WorkOutResult(std::string_view line, std::string_view auction, int dealer) {
    Result result;
    const bool hasPlayOrClaim = line.find("pc") != kNone || line.find("mc") != kNone;
    if (auction.empty() || auction.find("mb") == kNone || !hasPlayOrClaim) return result;
    // The seat table has four entries; a record with another dealer has no declarer.
    if (dealer < 1 || dealer > 4) return result;

    const Contract contract = WalkAuction(auction, dealer);
    if (contract.text.empty()) return result;  // no bid: nothing to score

    const int level = contract.text[0] - '0';
    long long offset = 0;
    if (line.find("mc|") != kNone) {
        offset = static_cast<long long>(ClaimedTricks(line)) - 6 - level;
    } else {
        // Play text: from the "pc|" of the first "|pc|" item to the end of the line.
        const std::string_view playText = line.substr(line.find("|pc|") + 1);
        const int tricks = CountDeclarerTricks(playText, contract.text[1]);
        offset = tricks - 6 - level;
        result.fromPlay = true;
        result.tricks = tricks;
    }
    result.text = contract.text + OffsetText(offset);
    return result;
}

// The board label stands between "|Board " and the first "|sv"; a record
// without them gets "|", which a later step reports as no board number.
std::string_view BoardLabel(std::string_view line) {
    if (line.find("|Board ") == kNone || line.find("|sv") == kNone) return "|";
    const Pos board = FirstPos(line, "|Board ");
    return CopyText(line, board + 7, FirstPos(line, "|sv") - board - 7);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The line after its leading empty items ("st||", "mn||", ...).
std::string_view AfterEmptyItems(std::string_view line) {
    while (line.size() >= 4 && IsLetter(line[0]) && IsLetter(line[1]) && line[2] == '|' && line[3] == '|') {
        line.remove_prefix(4);
    }
    return line;
}

bool BeginsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool IsSingleHandRecord(std::string_view line) { return BeginsWith(AfterEmptyItems(line), "pn|"); }

bool IsNamelessHand(std::string_view line) { return BeginsWith(AfterEmptyItems(line), "md|"); }

std::string WithEmptyNames(std::string_view line) {
    std::string named = "pn|,,,|";
    named += line;
    return named;
}


std::string RewriteSingleHand(std::string_view line) {
    const int dealer = StrToInt(CopyText(line, FirstPos(line, "md|") + 3, 1));
    const std::string_view label = BoardLabel(line);
    const Pos firstCall = FirstPos(line, "|mb");
    const std::string_view auction = CopyText(line, firstCall + 4, FirstPos(line, "|pc|") - firstCall - 4);
    const Result result = WorkOutResult(line, auction, dealer);
    const std::size_t boardItemAt = InsertIndex(line, FirstPos(line, "|md|"));

    std::string out;
    out.reserve(line.size() + result.text.size() + 2 * label.size() + 64);
    out += "vg|History Hand,,P,";
    out += label;
    out += ',';
    out += label;
    out += ",,,,,|rs|";
    out += result.text;
    out += '|';
    out += line.substr(0, boardItemAt);
    out += "qx|o";
    out += label;
    out += line.substr(boardItemAt);
    if (result.fromPlay) {
        out += "mc|";
        out += std::to_string(result.tricks);
        out += "|pg||";
    }
    return out;
}

}  // namespace boardlark
