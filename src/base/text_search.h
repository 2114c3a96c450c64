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
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin + from + anchor;  // where the anchor character may stand
    while (at + (needle.size() - anchor) <= end) {
        at = static_cast<const char*>(std::memchr(at, needle[anchor], static_cast<std::size_t>(end - at)));
        if (at == nullptr || at + (needle.size() - anchor) > end) break;
        const char* const start = at - anchor;
        if (std::memcmp(start, needle.data(), needle.size()) == 0) return static_cast<std::size_t>(start - begin);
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
