#include "lin/board_reading.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/text_search.h"

namespace boardlark {

namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::size_t kKeySize = 3;  // "mb|", "mc|"

// The value of the item whose key starts at keyAt: up to the next bar. Values
// are short: a plain loop beats a library search.
std::string_view ItemValue(std::string_view text, std::size_t keyAt) {
    const std::size_t valueAt = std::min(keyAt + kKeySize, text.size());
    std::size_t end = valueAt;
    while (end < text.size() && text[end] != '|') ++end;
    return text.substr(valueAt, end - valueAt);
}

bool IsStrainLetter(char upper) {
    return upper == 'C' || upper == 'D' || upper == 'H' || upper == 'S' || upper == 'N';
}

// Fills the kind, level and strain of a call value; false when it is no call.
bool ClassifyCall(std::string_view value, BoardCall& call) {
    if (value.empty()) return false;
    call.level = 0;
    call.strain = '\0';
    if (value.size() >= 2 && value[0] >= '1' && value[0] <= '7' && IsStrainLetter(UpperAscii(value[1]))) {
        call.kind = CallKind::Bid;
        call.level = value[0] - '0';
        call.strain = UpperAscii(value[1]);
        return true;
    }
    switch (UpperAscii(value[0])) {
        case 'P': call.kind = CallKind::Pass; return true;
        case 'D': call.kind = CallKind::Double; return true;
        case 'R': call.kind = CallKind::Redouble; return true;
        default: return false;
    }
}

}  // namespace

std::size_t AuctionEndOf(std::string_view line, std::size_t from) {
    const std::size_t end = FindText(line, "|pc|", from);
    return end == npos ? line.size() : end;
}

CallItemReader::CallItemReader(std::string_view line, std::size_t from)
    : line_(line), auction_(line.substr(0, AuctionEndOf(line, from))), from_(from) {}

bool CallItemReader::Next(CallItem& item) {
    const std::size_t key = FindCallKey(auction_, from_);
    if (key == npos) {
        from_ = auction_.size();
        return false;
    }
    item.valueAt = key + kKeySize;
    item.value = ItemValue(line_, key);
    from_ = item.valueAt + item.value.size();
    return true;
}

CallReader::CallReader(std::string_view line, std::size_t from, int dealerDigit)
    : items_(line, from), afterLastCall_(from), dealerDigit_(dealerDigit) {}

bool CallReader::Next(BoardCall& call) {
    CallItem item;
    while (items_.Next(item)) {
        call.valueAt = item.valueAt;
        call.value = item.value;
        if (!ClassifyCall(call.value, call)) continue;
        afterLastCall_ = item.valueAt + item.value.size();
        call.seat = dealerDigit_ >= 1 && dealerDigit_ <= 4 ? (dealerDigit_ - 1 + turns_) % 4 + 1 : 0;
        ++turns_;
        return true;
    }
    return false;
}

int ClaimedTricks(std::string_view value) {
    if (value.empty() || value.size() > 2) return -1;
    int tricks = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return -1;
        tricks = tricks * 10 + (c - '0');
    }
    return tricks <= 13 ? tricks : -1;
}

ClaimItem FindClaimItem(std::string_view text, std::size_t from) {
    // Searched on its "m", which a play line seldom holds, where its "c"
    // stands in every card key.
    for (std::size_t key = FindText(text, "mc|", from); key != npos; key = FindText(text, "mc|", key + 1)) {
        if (key == 0 || text[key - 1] == '|') return {true, ItemValue(text, key)};
    }
    return {};
}

}  // namespace boardlark
