#include "writers/json_text.h"

namespace boardlark {

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(at);
    std::size_t length = 0;
    unsigned char lowest = 0x80;  // the range of the second byte, narrowed
    unsigned char highest = 0xBF;  // where the lead allows overlong forms or too high a code point
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lowest = 0xA0;   // overlong
        if (lead == 0xED) highest = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lowest = 0x90;   // overlong
        if (lead == 0xF4) highest = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    if (byteAt(at + 1) < lowest || byteAt(at + 1) > highest) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byteAt(at + i))) return 0;
    return length;
}

}  // namespace boardlark
