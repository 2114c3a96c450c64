#pragma once
// Whether bytes are well-formed UTF-8, and a message's bytes as the front ends
// show them. Lin files and the messages that quote them hold whatever bytes
// their writer used: UTF-8, a Windows code page, or both in one line.
#include <cstddef>
#include <string>
#include <string_view>

namespace boardlark {

// The length of the well-formed UTF-8 sequence that starts at `at` (1 for an
// ASCII byte), or 0 when the bytes there are not one: a stray byte, an
// overlong form, a surrogate, a code point past U+10FFFF, a sequence cut short.
std::size_t WellFormedUtf8Length(std::string_view bytes, std::size_t at);

// True when all of the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// Whether text handed over piece by piece is all well-formed UTF-8, without
// holding it: a sequence cut between two pieces is carried to the next one.
class Utf8Check {
public:
    void Take(std::string_view piece);
    // True when everything taken is well-formed UTF-8 and no sequence is left cut short.
    bool AllUtf8() const { return wellFormed_ && carried_.empty(); }

private:
    bool wellFormed_ = true;
    std::string carried_;  // the start of a sequence that the last piece cut, at most three bytes
};

// A message as the page shows it: well-formed UTF-8 as its characters, and
// every byte that would show as nothing, break the line or be lost (a control
// byte, DEL, a byte outside a well-formed UTF-8 sequence) as \xNN, so that
// every byte of it can be told. The result is always well-formed UTF-8.
std::string ShownMessage(std::string_view bytes);

}  // namespace boardlark
