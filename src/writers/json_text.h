#pragma once
// JSON values written from lin text. Lin files carry 8-bit text of no stated
// encoding: a string is written as UTF-8 where its bytes are valid UTF-8, and
// each byte that is not part of a valid sequence is read as Latin-1 and written
// as the UTF-8 of that code point, so that every document is valid UTF-8.
#include <cstddef>
#include <string_view>

#include "base/utf8_text.h"

namespace boardlark {

// Writes text as a JSON string, quotes included: a quote and a backslash are
// escaped, control bytes become \u00XX, bytes outside valid UTF-8 are read as
// Latin-1. Written in runs between the bytes that change, with no copy.
template <typename Sink>
void WriteJsonString(Sink& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    out.Write("\"");
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
            ++at;
            continue;
        }
        if (byte >= 0x80) {
            const std::size_t length = WellFormedUtf8Length(text, at);
            if (length != 0) {
                at += length;
                continue;
            }
        }
        out.Write(text.substr(runStart, at - runStart));
        if (byte == '"') {
            out.Write("\\\"");
        } else if (byte == '\\') {
            out.Write("\\\\");
        } else if (byte < 0x20) {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
            out.Write(std::string_view(escaped, sizeof escaped));
        } else {  // a Latin-1 byte: two bytes of UTF-8
            const char encoded[] = {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
            out.Write(std::string_view(encoded, sizeof encoded));
        }
        runStart = ++at;
    }
    out.Write(text.substr(runStart));
    out.Write("\"");
}

}  // namespace boardlark
