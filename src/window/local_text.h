#pragma once
// Crossing between the core's byte strings and Qt's text.
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace boardlark {

// A line of lin text as the memo shows it: well-formed UTF-8 sequences as
// UTF-8, every other byte as its Latin-1 character, so no byte is ever lost.
QString DecodeEightBitLine(std::string_view bytes);

// A failure's message as a dialog or a memo line shows it: whole, decoded as
// DecodeEightBitLine does, with every byte that would show as nothing or break
// the line made visible as \xNN: the C0 controls (NUL included), DEL, and the
// stray bytes 0x80 to 0x9F that would read as Latin-1 controls.
QString ShownMessageText(std::string_view bytes);

// The memo text for a list of lines (one paragraph per line).
QString MemoTextOf(const std::vector<std::string>& lines);

// File names as the core's file functions take them, and back.
std::string ToLocalPath(const QString& path);
QString FromLocalPath(std::string_view path);

}  // namespace boardlark
