#pragma once
// Lin text is 8-bit: upper-casing touches only the letters a to z.
#include <string>
#include <string_view>

namespace boardlark {

inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

}  // namespace boardlark
