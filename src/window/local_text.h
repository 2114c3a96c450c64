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

// The memo text for a list of lines (one paragraph per line).
QString MemoTextOf(const std::vector<std::string>& lines);

// File names as the core's file functions take them, and back.
std::string ToLocalPath(const QString& path);
QString FromLocalPath(std::string_view path);

}  // namespace boardlark
