#pragma once
// Searching lin text for item keys. Keys such as "|md|" start with a bar, which
// stands everywhere in a line: the search anchors on the first character of the
// key that is not a bar, found with memchr, and compares the key there.
#include <cstring>

#include <string_view>

namespace boardlark {

// Offset of the first occurrence of needle in text at or after from; npos when none.
inline std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 0) {
    if (from > text.size()) return std::string_view::npos;
    if (needle.empty()) return from;
    const std::size_t anchor = needle.find_first_not_of('|') == std::string_view::npos ? 0 : needle.find_first_not_of('|');
    const char key = needle[anchor];
    const std::size_t tail = needle.size() - anchor;  // the anchor character and what follows it
    if (text.size() - from < needle.size()) return std::string_view::npos;
    const char* const begin = text.data();
    const std::size_t lastAnchor = text.size() - tail;  // the last place the anchor may stand
    std::size_t at = from + anchor;
    // The key is mostly a few characters away (the next card of a play line):
    // a look at the first characters by hand saves the call to memchr.
    constexpr std::size_t kLookedAtByHand = 16;
    for (const std::size_t handEnd = at + kLookedAtByHand; at <= lastAnchor && at < handEnd; ++at) {
        if (begin[at] == key && std::memcmp(begin + at - anchor, needle.data(), needle.size()) == 0) return at - anchor;
    }
    while (at <= lastAnchor) {
        const void* found = std::memchr(begin + at, key, lastAnchor + 1 - at);
        if (found == nullptr) break;
        at = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
        if (std::memcmp(begin + at - anchor, needle.data(), needle.size()) == 0) return at - anchor;
        ++at;
    }
    return std::string_view::npos;
}

// Offset of the first item key (two letters and a bar: first, second, '|') in
// text at or after from, wherever it stands, as FindText finds it; npos when
// none. The search runs on the key's second letter, which is rare in lin text
// where the first is common (the "m" of every "mb|" against the "d" of "md|").
inline std::size_t FindItemKey(std::string_view text, char first, char second, std::size_t from = 0) {
    const char* const begin = text.data();
    const std::size_t size = text.size();
    for (std::size_t at = from + 1; at + 1 < size;) {
        const void* found = std::memchr(begin + at, second, size - 1 - at);
        if (found == nullptr) return std::string_view::npos;
        at = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
        if (begin[at - 1] == first && begin[at + 1] == '|') return at - 1;
        ++at;
    }
    return std::string_view::npos;
}

}  // namespace boardlark
