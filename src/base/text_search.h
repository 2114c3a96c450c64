#pragma once
// Searching lin text for item keys. Keys such as "|md|" start with a bar, which
// stands everywhere in a line: the search anchors on the first character of the
// key that is not a bar, found with memchr, and compares the key there.
#include <cstring>

#include <array>
#include <cstddef>
#include <cstdint>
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

namespace text_search_detail {
// Whether any of the eight bytes of word is byte: the classic test for a zero
// byte in word ^ (byte in every lane).
inline bool HasByte(std::uint64_t word, unsigned char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const std::uint64_t x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

// Offset of the first CR or LF in [from, end), or end, by the library's search:
// the CR search stops at the first LF, so LF-only text is not searched to its
// end for every line.
inline std::size_t FindLineEndInLongText(const char* text, std::size_t from, std::size_t end) {
    const void* lf = std::memchr(text + from, '\n', end - from);
    const std::size_t lfAt = lf == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(lf) - text);
    const void* cr = std::memchr(text + from, '\r', lfAt - from);
    return cr == nullptr ? lfAt : static_cast<std::size_t>(static_cast<const char*>(cr) - text);
}
}  // namespace text_search_detail

// Offset of the first CR or LF in [from, end), or end. Most lines are short (a
// few dozen bytes): one pass that tests sixteen (or eight) bytes at a time for
// either ending beats two library searches there; a line past a few hundred
// bytes goes on with the library's wider search.
inline std::size_t FindLineEnd(const char* text, std::size_t from, std::size_t end) {
    using text_search_detail::FindLineEndInLongText;
    using text_search_detail::HasByte;
    constexpr std::size_t kShortLine = 256;
    std::size_t at = from;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; at + 16 <= end; at += 16) {
        if (at - from >= kShortLine) return FindLineEndInLongText(text, at, end);
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const int endings = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
        if (endings != 0) return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(endings)));
    }
#endif
    for (; at + 8 <= end; at += 8) {
        if (at - from >= kShortLine) return FindLineEndInLongText(text, at, end);
        std::uint64_t word;
        std::memcpy(&word, text + at, 8);
        if (HasByte(word, '\n') || HasByte(word, '\r')) break;
    }
    for (; at < end; ++at)
        if (text[at] == '\n' || text[at] == '\r') return at;
    return end;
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

// Offset of the first item key (first, second, bar) at or after from that
// starts an item: it stands at the start of text or right after a bar, so text
// inside a value ("see qx|") is never taken for one. npos when none.
inline std::size_t FindItemStart(std::string_view text, char first, char second, std::size_t from = 0) {
    for (std::size_t at = FindItemKey(text, first, second, from); at != std::string_view::npos;
         at = FindItemKey(text, first, second, at + 1)) {
        if (at == 0 || text[at - 1] == '|') return at;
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

namespace text_search_detail {
// The work of FindItemKeys and FindFirstItemKey: finds each key's first offset
// in text, stopping when all are found, or, when firstOnly, at the first key
// of any kind.
template <std::size_t N>
std::array<std::size_t, N> FindItemKeysIn(std::string_view text, const std::array<ItemKey, N>& keys, bool firstOnly) {
    std::array<std::size_t, N> found;
    found.fill(std::string_view::npos);
    const char* const begin = text.data();
    const std::size_t size = text.size();
    std::size_t missing = firstOnly ? 1 : N;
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
}  // namespace text_search_detail

template <std::size_t N>
std::array<std::size_t, N> FindItemKeys(std::string_view text, const std::array<ItemKey, N>& keys) {
    return text_search_detail::FindItemKeysIn(text, keys, false);
}

// Whether text holds any of keys, each compared whole (both letters and the
// bar) sixteen places at a time. For keys that are seldom there, in text full
// of items that share their second letter ("pg|" beside "vg|"), this costs
// less than finding where each one is.
template <std::size_t N>
bool HoldsAnyItemKey(std::string_view text, const std::array<ItemKey, N>& keys) {
    const char* const begin = text.data();
    const std::size_t size = text.size();
    if (size < 3) return false;
    std::size_t at = 1;  // the place of a second letter
#if defined(__SSE2__)
    if (size >= 18) {
        __m128i firsts[N];
        __m128i seconds[N];
        for (std::size_t k = 0; k < N; ++k) {
            firsts[k] = _mm_set1_epi8(keys[k].first);
            seconds[k] = _mm_set1_epi8(keys[k].second);
        }
        const __m128i bar = _mm_set1_epi8('|');
        const std::size_t lastWindow = size - 17;  // a window reads from at - 1 to at + 16
        for (;; at += 16) {
            const std::size_t window = at < lastWindow ? at : lastWindow;
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + window - 1));
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + window));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + window + 1));
            __m128i any = _mm_setzero_si128();
            for (std::size_t k = 0; k < N; ++k)
                any = _mm_or_si128(any, _mm_and_si128(_mm_cmpeq_epi8(before, firsts[k]), _mm_cmpeq_epi8(chunk, seconds[k])));
            if (_mm_movemask_epi8(_mm_and_si128(any, _mm_cmpeq_epi8(after, bar))) != 0) return true;
            if (window == lastWindow) return false;
        }
    }
#endif
    for (; at + 1 < size; ++at) {
        if (begin[at + 1] != '|') continue;
        for (const ItemKey& key : keys)
            if (begin[at] == key.second && begin[at - 1] == key.first) return true;
    }
    return false;
}

// Offset of the first item key of any of keys in text at or after from (as
// FindItemKey finds each), or npos: the pass stops at the first one.
template <std::size_t N>
std::size_t FindFirstItemKey(std::string_view text, const std::array<ItemKey, N>& keys, std::size_t from = 0) {
    if (from >= text.size()) return std::string_view::npos;
    const std::array<std::size_t, N> found = text_search_detail::FindItemKeysIn(text.substr(from), keys, true);
    for (const std::size_t at : found)
        if (at != std::string_view::npos) return from + at;
    return std::string_view::npos;
}

}  // namespace boardlark
