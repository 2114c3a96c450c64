#include "base/utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace boardlark {

namespace {

// How the bytes at `at` begin a UTF-8 sequence: the length its lead byte
// calls for (0 for a byte that leads none), and how many of the bytes there,
// from the lead on, fit that sequence (all of them when it is whole).
struct SequenceStart {
    std::size_t length = 0;
    std::size_t fitting = 0;
};

SequenceStart ReadSequenceStart(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(bytes[at + offset]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, 1};
    std::size_t length = 0;
    // The second byte's range is narrowed where the lead allows an overlong
    // form, a surrogate or a code point past U+10FFFF.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return {0, 0};
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
    const std::size_t present = std::min(length, bytes.size() - at);
    std::size_t fitting = 1;
    if (fitting < present && byte(1) >= secondLow && byte(1) <= secondHigh) ++fitting;
    else return {length, fitting};
    while (fitting < present && byte(fitting) >= 0x80 && byte(fitting) <= 0xBF) ++fitting;
    return {length, fitting};
}

// Output is mostly ASCII: eight bytes are looked at in one go.
bool IsAsciiWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

bool IsWhole(SequenceStart start) { return start.length > 0 && start.fitting == start.length; }

void AppendEscapedByte(std::string& text, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    text += "\\x";
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
}

}  // namespace

std::size_t WellFormedUtf8Length(std::string_view bytes, std::size_t at) {
    const SequenceStart start = ReadSequenceStart(bytes, at);
    return IsWhole(start) ? start.length : 0;
}

bool IsUtf8(std::string_view bytes) {
    Utf8Check check;
    check.Take(bytes);
    return check.AllUtf8();
}

void Utf8Check::Take(std::string_view piece) {
    if (!wellFormed_) return;
    if (!carried_.empty()) {
        // The carried start and the first bytes of this piece: at most one sequence.
        const std::size_t carriedBefore = carried_.size();
        carried_.append(piece.substr(0, 4 - carriedBefore));
        const SequenceStart start = ReadSequenceStart(carried_, 0);
        if (start.fitting < std::min(start.length, carried_.size())) {
            wellFormed_ = false;
            return;
        }
        if (carried_.size() < start.length) return;  // the piece was too short to end it
        piece.remove_prefix(start.length - carriedBefore);
        carried_.clear();
    }
    std::size_t at = 0;
    while (at < piece.size()) {
        if (at + sizeof(std::uint64_t) <= piece.size() && IsAsciiWord(piece.data() + at)) {
            at += sizeof(std::uint64_t);
            continue;
        }
        if (static_cast<unsigned char>(piece[at]) < 0x80) {
            ++at;
            continue;
        }
        const SequenceStart start = ReadSequenceStart(piece, at);
        if (IsWhole(start)) {
            at += start.length;
        } else if (start.length > 0 && at + start.fitting == piece.size()) {
            carried_.assign(piece.substr(at));  // cut short by the end of the piece, not by a wrong byte
            return;
        } else {
            wellFormed_ = false;
            return;
        }
    }
}

// A control byte never stands inside a well-formed sequence, so looking at
// the lead byte alone is enough.
std::string ShownMessage(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = WellFormedUtf8Length(bytes, at);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            AppendEscapedByte(text, byte);
            ++at;
        } else {
            text.append(bytes.substr(at, length));
            at += length;
        }
    }
    return text;
}

}  // namespace boardlark
