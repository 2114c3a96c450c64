#include "base/line_splitter.h"

#include <cstdint>
#include <cstring>

namespace boardlark {

namespace {
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Word steps need the first character in memory to be the lowest byte of the
// word, and the compiler's count of trailing zero bits.
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define BOARDLARK_LINE_BREAK_WORDS 1
std::size_t FirstMarkedByte(std::uint64_t marks) { return static_cast<std::size_t>(__builtin_ctzll(marks)) / 8; }
#endif

// Where the next CR or LF stands at or after pos; npos when none. Eight
// characters are looked at in one step: a line is a few dozen characters, too
// short for the library's search to pay for its call, and two characters are
// wanted, where the library searches for one.
std::size_t FindLineBreak(std::string_view text, std::size_t pos) {
#ifdef BOARDLARK_LINE_BREAK_WORDS
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    constexpr std::uint64_t kBelowLineBreaks = kOnes * ('\r' + 1);
    while (pos + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, 8);
        // The high bit is set in the byte of the first character below '\r' + 1
        // (bytes after it may be marked wrongly; they are not used).
        const std::uint64_t low = (word - kBelowLineBreaks) & ~word & kHighBits;
        if (low == 0) {
            pos += 8;
            continue;
        }
        const std::size_t at = pos + FirstMarkedByte(low);
        if (IsLineBreak(text[at])) return at;
        pos = at + 1;  // another control character
    }
#endif
    for (; pos < text.size(); ++pos)
        if (IsLineBreak(text[pos])) return pos;
    return std::string_view::npos;
}
}  // namespace

void LineSplitter::EndLine(std::string_view text) {
    if (line_.empty()) {
        // The whole line lies in this piece: handed on without a copy.
        onLine_(text);
        return;
    }
    line_.append(text);
    onLine_(line_);
    line_.clear();
}

void LineSplitter::Write(std::string_view text) {
    std::size_t pos = 0;
    if (afterCarriageReturn_ && !text.empty()) {
        afterCarriageReturn_ = false;
        if (text.front() == '\n') pos = 1;
    }
    while (pos < text.size()) {
        const std::size_t end = FindLineBreak(text, pos);
        if (end == std::string_view::npos) {
            line_.append(text.substr(pos));
            return;
        }
        EndLine(text.substr(pos, end - pos));
        pos = end + 1;
        if (text[end] == '\r') {
            if (pos == text.size()) afterCarriageReturn_ = true;
            else if (text[pos] == '\n') ++pos;
        }
    }
}

void LineSplitter::Finish() {
    afterCarriageReturn_ = false;
    if (!line_.empty()) EndLine({});
}

}  // namespace boardlark
