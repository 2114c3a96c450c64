/*
 * Checks IsUtf8 and ShownMessage against one table of byte strings. It then checks that Utf8Check,
 * fed the same bytes in pieces through Take, reaches in AllUtf8 the verdict IsUtf8 gives for the
 * whole. The table fixes the escaping: every ASCII control, DEL and NUL included, and every byte
 * outside a well-formed sequence becomes \xNN in capital hex. Well-formed characters pass
 * unchanged, C1 controls written as UTF-8 among them.
 */
#include "base/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace boardlark {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool isUtf8;
    std::string shown;  // as the page shows the bytes in a message
};

// Every edge of well-formed UTF-8, and every byte that a message shows as \xNN.
const Utf8Case kCases[] = {
    {"empty", "", true, ""},
    {"plain ASCII", "Board 12: 3NT", true, "Board 12: 3NT"},
    {"two bytes", "Jos\xC3\xA9 J\xC3\xA9r\xC3\xB4me", true, "Jos\xC3\xA9 J\xC3\xA9r\xC3\xB4me"},
    {"three bytes", "\xE2\x99\xA0""AK", true, "\xE2\x99\xA0""AK"},
    {"four bytes", "\xF0\x9F\x82\xA1", true, "\xF0\x9F\x82\xA1"},
    {"lowest and highest of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     true, "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"byte order mark", "\xEF\xBB\xBFqx", true, "\xEF\xBB\xBFqx"},
    {"stray Latin-1 letter", "Jos\xE9", false, "Jos\\xE9"},
    {"stray byte after a long ASCII run", "pn|North Player,East Player|\xE9t\xC3\xA9", false,
     "pn|North Player,East Player|\\xE9t\xC3\xA9"},
    {"long ASCII runs around a character", "Trick 12, card 4: \xE2\x99\xA5Q wins, North leads", true,
     "Trick 12, card 4: \xE2\x99\xA5Q wins, North leads"},
    {"stray continuation bytes", "\x80x\x9F\xBF", false, "\\x80x\\x9F\\xBF"},
    {"overlong two bytes", "\xC0\xAF\xC1\xBF", false, "\\xC0\\xAF\\xC1\\xBF"},
    {"overlong three bytes", "\xE0\x9F\xBF", false, "\\xE0\\x9F\\xBF"},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", false, "\\xF0\\x8F\\xBF\\xBF"},
    {"surrogate", "\xED\xA0\x80", false, "\\xED\\xA0\\x80"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},
    {"lead byte that leads nothing", "\xF5\x80\x80\x80\xFF", false, "\\xF5\\x80\\x80\\x80\\xFF"},
    {"cut short by the end", "ab\xE2\x99", false, "ab\\xE2\\x99"},
    {"cut short by a letter", "\xF0\x9F\x82x\xC3", false, "\\xF0\\x9F\\x82x\\xC3"},
    {"lead followed by a lead", "\xC3\xC3\xA9", false, "\\xC3\xC3\xA9"},
    {"controls and DEL", "a\tb\r\n\x1B[0m\x7F", true, "a\\x09b\\x0D\\x0A\\x1B[0m\\x7F"},
    {"NUL", std::string("'1\0x'", 5), true, "'1\\x00x'"},
    {"C1 control as UTF-8 is a character", "\xC2\x85", true, "\xC2\x85"},
};

// In the lead-followed-by-a-lead case only the first C3 is escaped. A broken sequence has its
// bytes escaped and the reading starts over at the byte that broke it, so the C3 A9 after it is
// kept.
TEST(Utf8TextTest, WellFormedAndShown) {
    for (const Utf8Case& c : kCases) {
        EXPECT_EQ(IsUtf8(c.bytes), c.isUtf8) << c.name;
        EXPECT_EQ(ShownMessage(c.bytes), c.shown) << c.name;
        // Whatever the input, the shown text must itself be well-formed UTF-8.
        EXPECT_TRUE(IsUtf8(ShownMessage(c.bytes))) << c.name;
    }
}

// The page checks its output piece by piece as the core hands it on: split at
// every place, and one byte at a time, the answer is the one for the whole.
TEST(Utf8TextTest, PiecesAgreeWithTheWhole) {
    for (const Utf8Case& c : kCases) {
        const std::string_view bytes = c.bytes;
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            for (std::size_t secondCut = cut; secondCut <= bytes.size(); ++secondCut) {
                // A fresh check for each pair of cuts. Equal cuts and cuts at either end make
                // empty pieces, which must leave the verdict alone, and a character split between
                // pieces must be carried from one Take to the next.
                Utf8Check check;
                check.Take(bytes.substr(0, cut));
                check.Take(bytes.substr(cut, secondCut - cut));
                check.Take(bytes.substr(secondCut));
                EXPECT_EQ(check.AllUtf8(), c.isUtf8) << c.name << " cut at " << cut << " and " << secondCut;
            }
        }
        Utf8Check byBytes;
        // One byte per Take is the finest split, so every multi-byte character reaches the check
        // in parts.
        for (const char byte : bytes) byBytes.Take(std::string_view(&byte, 1));
        EXPECT_EQ(byBytes.AllUtf8(), c.isUtf8) << c.name << " byte by byte";
    }
}

// A fault stays found whatever comes after it.
TEST(Utf8TextTest, AFaultIsNotMendedByLaterPieces) {
    // E2 99 A0 would be a well-formed character, but the x between breaks it, and the A0 that
    // follows must not complete it.
    Utf8Check check;
    check.Take("\xE2\x99");
    check.Take("x");
    check.Take("\xA0");
    EXPECT_FALSE(check.AllUtf8());
}

}  // namespace
}  // namespace boardlark
