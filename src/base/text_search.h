#pragma once
// Searching lin text for item keys. Keys such as "|md|" start with a bar, which
// stands everywhere in a line: the search anchors on the first character of the
// key that is not a bar, found with memchr, and compares the key there.
#include <cstring>

#include <array>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first offset of each of several item keys (two letters and a bar) in
// text, each as FindItemKey(text, first, second) finds it, in one pass: a line
// is looked at once for all the keys a reader wants, not once a key. The pass
// stops as soon as every key is found.
struct ItemKey {
    char first;
    char second;
};

template <std::size_t N>
std::array<std::size_t, N> FindItemKeys(std::string_view text, const std::array<ItemKey, N>& keys) {
    std::array<std::size_t, N> found;
    found.fill(std::string_view::npos);
    const char* const begin = text.data();
    const std::size_t size = text.size();
    std::size_t missing = N;
    // A second letter at `at` with a bar after it: is it one of the keys not yet found?
    auto look = [&](std::size_t at) {
        for (std::size_t k = 0; k < N; ++k) {
            if (found[k] == std::string_view::npos && begin[at] == keys[k].second && begin[at - 1] == keys[k].first) {
                found[k] = at - 1;
                --missing;
            }
        }
    };
    // Where a second letter may stand: after its first letter, before its bar.
    constexpr std::size_t kFirstPlace = 1;
    if (size < kFirstPlace + 2) return found;
    const std::size_t lastPlace = size - 2;
#if defined(__SSE2__)
    // Sixteen places at a time: a second letter of any key with a bar after
    // it. A line of sixteen places or more ends with a window that overlaps
    // the one before, so no place is looked at one by one.
    if (lastPlace + 1 - kFirstPlace >= 16) {
        __m128i seconds[N];
        for (std::size_t k = 0; k < N; ++k) seconds[k] = _mm_set1_epi8(keys[k].second);
        const __m128i bar = _mm_set1_epi8('|');
        auto hitsAt = [&](std::size_t at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at + 1));
            __m128i anySecond = _mm_cmpeq_epi8(chunk, seconds[0]);
            for (std::size_t k = 1; k < N; ++k) anySecond = _mm_or_si128(anySecond, _mm_cmpeq_epi8(chunk, seconds[k]));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(anySecond, _mm_cmpeq_epi8(after, bar))));
        };
        std::size_t at = kFirstPlace;
        for (;; at += 16) {
            const bool last = at + 16 > lastPlace + 1 - 16;
            unsigned hits = hitsAt(at);
            for (; hits != 0; hits &= hits - 1) {
                look(at + static_cast<std::size_t>(__builtin_ctz(hits)));
                if (missing == 0) return found;
            }
            if (last) break;
        }
        const std::size_t tail = lastPlace + 1 - 16;  // the last window, over places not yet seen
        if (tail > at) {
            const unsigned seen = (1u << (at + 16 - tail)) - 1;
            for (unsigned hits = hitsAt(tail) & ~seen; hits != 0; hits &= hits - 1) {
                look(tail + static_cast<std::size_t>(__builtin_ctz(hits)));
                if (missing == 0) return found;
            }
        }
        return found;
    }
#endif
    for (std::size_t at = kFirstPlace; at <= lastPlace; ++at) {
        if (begin[at + 1] != '|') continue;
        look(at);
        if (missing == 0) break;
    }
    return found;
}

}  // namespace boardlark
