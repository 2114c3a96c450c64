#include "lin/prepass.h"


#include "base/errors.h"
#include "base/text_search.h"
#include "lin/input_units.h"
#include "lin/single_hand.h"

namespace boardlark {

namespace {

constexpr auto npos = std::string::npos;

// The items of a line the pre-pass looks for.
struct LineItems {
    std::size_t firstBoard = npos;  // where the first "qx|" starts
    bool deal = false;              // "md|"
    bool vulnerability = false;     // "sv|"
};

LineItems FindLineItems(std::string_view line) {
    LineItems items;
    items.firstBoard = FindItemKey(line, 'q', 'x');
    items.deal = FindItemKey(line, 'm', 'd') != npos;
    items.vulnerability = items.deal && FindItemKey(line, 's', 'v') != npos;
    return items;
}

// The board label after the line's first "qx|" (at item): an optional room
// letter, then the first character whatever it is, then everything up to a bar
// or a comma. It must be a whole number.
void ReadBoardLabel(std::string_view line, std::size_t item, std::string& label) {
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

bool NeedsVulnerability(const LineItems& items) { return items.deal && !items.vulnerability; }

// A deal without "sv|" gets one before its first call, else before its first
// page mark, else at the start of the line.
void AddMissingVulnerability(std::string& line, const std::string& label) {
    const std::string_view item = VulnerabilityItemFor(StrToInt(label));
    std::size_t at = FindText(line, "mb|");
    if (at == npos) at = FindText(line, "pg|");
    if (at == npos) at = 0;
    line.insert(at, item);
}

// Cuts a ",BOARD" tail that stands after the board item, up to the deal (or,
// with no deal after it, up to the next bar).
void CutBoardTail(std::string& line, std::size_t boardItem) {
    const std::size_t tail = FindText(line, ",BOARD", boardItem + 3);
    if (tail == npos || tail + 1 <= 5) return;
    std::size_t resume = FindText(line, "|md", tail);
    if (resume == npos) resume = line.find('|', tail);
    if (resume == npos) resume = line.size();
    line.erase(tail, resume - tail);
}

}  // namespace

void LinPrepass::Check(std::string_view inputLine) {
    if (firstLine_ && IsSingleHandRecord(inputLine)) {
        RewriteSingleHand(inputLine);
    } else {
        const LineItems items = FindLineItems(inputLine);
        ReadBoardLabel(inputLine, items.firstBoard, label_);
        if (NeedsVulnerability(items)) StrToInt(label_);
    }
    firstLine_ = false;
}

bool LinPrepass::Feed(std::string&& inputLine, std::string& completed) {
    // The input line is worked on where it stands and its buffer swapped, never
    // taken: the caller's buffers go round and keep their room, so a line costs
    // no allocation.
    std::string rewritten;
    const bool singleHand = firstLine_ && IsSingleHandRecord(inputLine);
    std::string& line = singleHand ? rewritten : inputLine;
    std::size_t boardItem = npos;
    if (singleHand) {
        rewritten = RewriteSingleHand(inputLine);
        boardItem = FindText(line, "qx|");
    } else {
        const LineItems items = FindLineItems(line);
        ReadBoardLabel(line, items.firstBoard, label_);
        boardItem = items.firstBoard;
        if (NeedsVulnerability(items)) {
            AddMissingVulnerability(line, label_);
            boardItem = FindText(line, "qx|");
        }
    }
    firstLine_ = false;

    if (boardItem == npos) {
        if (current_.empty()) current_.swap(line);
        else current_ += line;
        return false;
    }
    CutBoardTail(line, boardItem);
    current_.append(line, 0, boardItem);
    completed.swap(current_);
    // The rest of the line starts the next normalised line; cut in place so a
    // long line is never held twice.
    line.erase(0, boardItem);
    current_.swap(line);
    anyLineEnd_ = true;
    return true;
}

bool LinPrepass::Finish(std::string& completed) {
    if (finished_) return false;
    finished_ = true;
    if (!anyLineEnd_ && current_.empty()) return false;
    completed.swap(current_);
    current_.clear();
    return true;
}

bool NormalisedLineSource::Next(std::string& line) {
    while (!inputDone_) {
        if (!input_.Next(inputLine_)) {
            inputDone_ = true;
            break;
        }
        if (prepass_.Feed(std::move(inputLine_), line)) return true;
    }
    return prepass_.Finish(line);
}

void CheckLinInput(LineSource& input, const std::function<void()>& beforeLine) {
    InputUnits units(input);
    std::string line;
    while (units.NextUnit()) {
        LinPrepass prepass;  // each unit is read as a file of its own
        while (units.Lines().Next(line)) {
            if (beforeLine) beforeLine();
            prepass.Check(line);
        }
    }
}

std::vector<std::string> NormaliseLin(const std::vector<std::string>& inputLines) {
    std::vector<std::string> output;
    LinPrepass prepass;
    std::string completed;
    for (const std::string& inputLine : inputLines)
        if (prepass.Feed(std::string(inputLine), completed)) output.push_back(std::move(completed));
    if (prepass.Finish(completed)) output.push_back(std::move(completed));
    return output;
}

}  // namespace boardlark
