#include "lin/prepass.h"

#include "base/errors.h"
#include "lin/single_hand.h"

namespace boardlark {

namespace {

constexpr auto npos = std::string::npos;

// The board label after the line's first "qx|": an optional room letter, then
// the first character whatever it is, then everything up to a bar or a comma.
// It must be a whole number.
void ReadBoardLabel(std::string_view line, std::string& label) {
    const std::size_t item = line.find("qx|");
    if (item == npos) return;
    std::size_t start = item + 3;
    if (start < line.size() && (line[start] == 'o' || line[start] == 'c')) ++start;
    if (start >= line.size()) {
        label.clear();
    } else {
        const std::size_t end = line.find_first_of("|,", start + 1);
        label.assign(line.substr(start, end == npos ? npos : end - start));
    }
    StrToInt(label);
}

// Vulnerability of a board by the standard sixteen-board cycle.
std::string_view VulnerabilityItemFor(int boardNumber) {
    static constexpr std::string_view kItems[16] = {
        "sv|e|", "sv|0|", "sv|n|", "sv|e|", "sv|b|", "sv|n|", "sv|e|", "sv|b|",
        "sv|0|", "sv|e|", "sv|b|", "sv|0|", "sv|n|", "sv|b|", "sv|0|", "sv|n|"};
    const int remainder = ((boardNumber % 16) + 16) % 16;
    return kItems[remainder];
}

// A deal without "sv|" gets one before its first call, else before its first
// page mark, else at the start of the line.
void AddMissingVulnerability(std::string& line, const std::string& label) {
    if (line.find("md|") == npos || line.find("sv|") != npos) return;
    const std::string_view item = VulnerabilityItemFor(StrToInt(label));
    std::size_t at = line.find("mb|");
    if (at == npos) at = line.find("pg|");
    if (at == npos) at = 0;
    line.insert(at, item);
}

// Cuts a ",BOARD" tail that stands after the board item, up to the deal (or,
// with no deal after it, up to the next bar).
void CutBoardTail(std::string& line, std::size_t boardItem) {
    const std::size_t tail = line.find(",BOARD", boardItem + 3);
    if (tail == npos || tail + 1 <= 5) return;
    std::size_t resume = line.find("|md", tail);
    if (resume == npos) resume = line.find('|', tail);
    if (resume == npos) resume = line.size();
    line.erase(tail, resume - tail);
}

}  // namespace

std::vector<std::string> NormaliseLin(const std::vector<std::string>& inputLines) {
    std::vector<std::string> output;
    std::string current;
    bool anyLineEnd = false;
    std::string label;  // carried from line to line
    bool firstLine = true;
    for (const std::string& inputLine : inputLines) {
        std::string line;
        if (firstLine && IsSingleHandRecord(inputLine)) {
            line = RewriteSingleHand(inputLine);
        } else {
            line = inputLine;
            ReadBoardLabel(line, label);
            AddMissingVulnerability(line, label);
        }
        firstLine = false;

        const std::size_t boardItem = line.find("qx|");
        if (boardItem == npos) {
            current += line;
            continue;
        }
        CutBoardTail(line, boardItem);
        current.append(line, 0, boardItem);
        output.push_back(std::move(current));
        current.assign(line, boardItem, npos);
        anyLineEnd = true;
    }
    if (anyLineEnd || !current.empty()) output.push_back(std::move(current));
    return output;
}

}  // namespace boardlark
