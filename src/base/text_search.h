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

}  // namespace boardlark
