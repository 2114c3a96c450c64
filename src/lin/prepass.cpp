#include "lin/prepass.h"


#include "base/errors.h"
#include "base/text_search.h"
#include "lin/input_units.h"
#include "lin/single_hand.h"

namespace boardlark {

namespace {

constexpr auto npos = std::string::npos;

// Where the first board item starts at or after from: "qx|" at the start of
// the line or right after a bar.
std::size_t FindBoardItem(std::string_view line, std::size_t from = 0) {
    return FindItemStart(line, 'q', 'x', from);
}

inline LineItems FindLineItems(std::string_view line) {
    const auto [board, deal, vulnerability] = FindItemKeys<3>(line, {{{'q', 'x'}, {'m', 'd'}, {'s', 'v'}}});
    LineItems items;
    // A "qx|" inside a value ("see qx|") is no board item.
    items.firstBoard = board == npos || board == 0 || line[board - 1] == '|' ? board : FindBoardItem(line, board + 1);
    items.deal = deal != npos;
    items.vulnerability = items.deal && vulnerability != npos;
    return items;
}

// The board label after the line's first board item (at item): an optional
// room letter, then the first character whatever it is but a bar, then
// everything up to a bar or a comma. A label that is there must be a whole
// number. An empty one ("qx||", "qx|o|") takes the number of the board's
// title ("|Board 68|sv"), which must then be written into the board item:
// returns where, npos when nothing is to be written.
std::size_t ReadBoardLabel(std::string_view line, std::size_t item, std::string& label) {
    if (item == npos) return npos;
    std::size_t start = item + 3;
    if (start < line.size() && (line[start] == 'o' || line[start] == 'c')) ++start;
    if (start < line.size() && line[start] != '|') {
        const std::size_t end = line.find_first_of("|,", start + 1);
        label.assign(line.substr(start, end == npos ? npos : end - start));
        StrToInt(label);
        return npos;
    }
    const std::string_view title = BoardTitleLabel(line);
    if (!ReadWholeNumber(title)) {
        label.clear();
        return npos;
    }
    label.assign(title);
    return start;
}

// Where the line holding offset at starts: just after the last CR or LF before
// it, looking no further back than floor.
std::size_t LineStartBefore(std::string_view text, std::size_t at, std::size_t floor) {
    while (at > floor && text[at - 1] != '\n' && text[at - 1] != '\r') --at;
    return at;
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

// A deal without "sv|" gets one before its first call (a call item, not "mb|"
// typed into a remark), else before its first page mark, else at the start of
// the line.
void AddMissingVulnerability(std::string& line, const std::string& label) {
    const std::string_view item = VulnerabilityItemFor(StrToInt(label));
    std::size_t at = FindItemStart(line, 'm', 'b');
    if (at == npos) at = FindText(line, "pg|");
    if (at == npos) at = 0;
    line.insert(at, item);
}

// Where a ",BOARD" tail that stands after the board item starts and where the
// line resumes after it (up to the deal or, with no deal after it, up to the
// next bar); both npos when there is none.
struct BoardTail {
    std::size_t start = npos;
    std::size_t resume = npos;
};

BoardTail FindBoardTail(std::string_view line, std::size_t boardItem) {
    const std::size_t tail = FindText(line, ",BOARD", boardItem + 3);
    if (tail == npos || tail + 1 <= 5) return {};
    std::size_t resume = FindText(line, "|md", tail);
    if (resume == npos) resume = line.find('|', tail);
    if (resume == npos) resume = line.size();
    return {tail, resume};
}

// Where the line's second board item starts; npos when it holds fewer. Most
// lines hold none, and the search for the first is already made.
std::size_t SecondBoardItem(std::string_view line, const LineItems& items) {
    return items.firstBoard == npos ? npos : FindBoardItem(line, items.firstBoard + 3);
}

// Where the piece of an input line that starts at from ends: at the second
// board item after from (a line that holds several board items is read as
// several lines, each board from its own item on), or at the line's end.
std::size_t PieceEnd(std::string_view line, std::size_t from) {
    const std::size_t first = FindBoardItem(line, from);
    if (first == npos) return line.size();
    const std::size_t second = FindBoardItem(line, first + 3);
    return second == npos ? line.size() : second;
}

}  // namespace

void LinPrepass::Check(std::string_view inputLine) {
    if (firstLine_ && IsSingleHandRecord(inputLine)) {
        RewriteSingleHand(inputLine);
        firstLine_ = false;
        return;
    }
    const LineItems items = FindLineItems(inputLine);
    std::size_t from = SecondBoardItem(inputLine, items);
    if (from == npos) return CheckPiece(inputLine, items);
    CheckPiece(inputLine.substr(0, from), FindLineItems(inputLine.substr(0, from)));
    while (from < inputLine.size()) {
        const std::size_t end = PieceEnd(inputLine, from);
        const std::string_view piece = inputLine.substr(from, end - from);
        CheckPiece(piece, FindLineItems(piece));
        from = end;
    }
}

void LinPrepass::CheckPiece(std::string_view line, const LineItems& items) {
    ReadBoardLabel(line, items.firstBoard, label_);
    if (NeedsVulnerability(items)) StrToInt(label_);
    firstLine_ = false;
}

void LinPrepass::CheckLines(std::string_view text) {
    // Check changes nothing and throws nothing for a line without "qx|" or
    // "md|" (past the first line): the search goes from one such item to the
    // next, and only the line around it is checked, once.
    constexpr std::array<ItemKey, 2> kCheckedItems{{{'q', 'x'}, {'m', 'd'}}};
    std::size_t from = 0;
    for (;;) {
        const std::size_t item = FindFirstItemKey(text, kCheckedItems, from);
        if (item == npos) return;
        const std::size_t start = LineStartBefore(text, item, from);
        const std::size_t end = FindLineEnd(text.data(), item, text.size());
        Check(text.substr(start, end - start));
        from = end;
    }
}

// Inlined into Feed: it is on the path of every input line.
[[gnu::always_inline]] inline bool LinPrepass::FeedPiece(std::string_view inputLine, std::string& completed, std::string* owner,
                           const LineItems* known) {
    // The line is gathered where it was read; only a line the pre-pass changes
    // (a single-hand record's first line, a deal given its vulnerability) is
    // built apart first. Buffers go round and keep their room: a line costs no
    // allocation. A line held in a string that may be taken (owner) is swapped
    // in and cut where it stands, so a very long line is never held twice.
    std::string_view line = inputLine;
    std::size_t boardItem = npos;
    if (firstLine_ && IsSingleHandRecord(inputLine)) {
        changed_ = RewriteSingleHand(inputLine);
        line = changed_;
        owner = &changed_;
        // The item the rewrite put in ("pn|a,b,c,d|qx|o5|md|...").
        boardItem = FindText(line, "qx|");
    } else {
        const LineItems items = known != nullptr ? *known : FindLineItems(line);
        const std::size_t labelAt = ReadBoardLabel(line, items.firstBoard, label_);
        boardItem = items.firstBoard;
        if (NeedsVulnerability(items) || labelAt != npos) {
            if (owner != nullptr) changed_.swap(*owner);
            else changed_.assign(line);
            if (labelAt != npos) changed_.insert(labelAt, label_);
            if (NeedsVulnerability(items)) AddMissingVulnerability(changed_, label_);
            line = changed_;
            owner = &changed_;
            boardItem = FindBoardItem(line);
        }
    }
    firstLine_ = false;

    if (boardItem == npos) {
        if (current_.empty() && owner != nullptr) current_.swap(*owner);
        else current_ += line;
        return false;
    }
    current_.append(line.substr(0, boardItem));
    completed.swap(current_);
    // The rest of the line starts the next normalised line, less a ",BOARD" tail.
    const BoardTail tail = FindBoardTail(line, boardItem);
    if (owner != nullptr) {
        if (tail.start != npos) owner->erase(tail.start, tail.resume - tail.start);
        owner->erase(0, boardItem);
        current_.swap(*owner);
    } else {
        current_.assign(line.substr(boardItem, tail.start == npos ? npos : tail.start - boardItem));
        if (tail.start != npos) current_.append(line.substr(tail.resume));
    }
    anyLineEnd_ = true;
    return true;
}

bool LinPrepass::Feed(std::string_view inputLine, std::string& completed, std::string* owner) {
    if (firstLine_ && IsSingleHandRecord(inputLine)) return FeedPiece(inputLine, completed, owner, nullptr);
    const LineItems items = FindLineItems(inputLine);
    const std::size_t end = SecondBoardItem(inputLine, items);
    if (end == npos) return FeedPiece(inputLine, completed, owner, &items);
    // Several boards on one line: each from its own board item on. The line
    // is held once (taken when it may be) and read in pieces.
    if (owner != nullptr) pieces_.swap(*owner);
    else pieces_.assign(inputLine);
    pieceFrom_ = end;
    return FeedPiece(std::string_view(pieces_).substr(0, end), completed, nullptr, nullptr);
}

bool LinPrepass::MorePieces(std::string& completed) {
    while (pieceFrom_ < pieces_.size()) {
        const std::string_view line = pieces_;
        const std::size_t from = pieceFrom_;
        pieceFrom_ = PieceEnd(line, from);
        const bool fed = FeedPiece(line.substr(from, pieceFrom_ - from), completed, nullptr, nullptr);
        // The piece is gathered: the room of a very long line is not kept.
        if (pieceFrom_ >= pieces_.size()) {
            std::string().swap(pieces_);
            pieceFrom_ = 0;
        }
        if (fed) return true;
    }
    return false;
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
    if (prepass_.More(line)) return true;
    std::string_view inputLine;
    while (!inputDone_) {
        if (!input_.NextView(inputLine)) {
            inputDone_ = true;
            break;
        }
        bool fed = false;
        if (input_.TakeLastLine(taken_)) {
            fed = prepass_.Feed(taken_, line);
            std::string().swap(taken_);  // a long line's room is not kept
        } else {
            fed = prepass_.Feed(inputLine, line);
        }
        if (fed || prepass_.More(line)) return true;
    }
    return prepass_.Finish(line);
}

namespace {

// The rest of a plain input, read in blocks: the whole lines of each block are
// checked together; a line cut by the end of a block is carried to the next.
void CheckRestInBlocks(LineSource& input, LinPrepass& prepass, const std::function<void()>& beforeBlock) {
    std::string carried;  // the start of a line that runs into the next block
    std::string_view block;
    while (input.NextBlock(block)) {
        if (beforeBlock) beforeBlock();
        const std::size_t firstEnd = FindLineEnd(block.data(), 0, block.size());
        if (firstEnd == block.size()) {
            carried += block;
            continue;
        }
        carried.append(block.substr(0, firstEnd));
        prepass.Check(carried);
        const std::size_t tail = LineStartBefore(block, block.size(), firstEnd);  // the line cut by the block's end
        prepass.CheckLines(block.substr(firstEnd, tail - firstEnd));
        carried.assign(block.substr(tail));
    }
    if (!carried.empty()) prepass.Check(carried);
}

}  // namespace

void CheckLinInput(LineSource& input, const std::function<void()>& beforeLine) {
    InputUnits units(input);
    std::string_view line;
    while (units.NextUnit()) {
        LinPrepass prepass;  // each unit is read as a file of its own
        while (units.Lines().NextView(line)) {
            if (beforeLine) beforeLine();
            prepass.Check(line);
            if (LineSource* rest = units.PlainRest()) CheckRestInBlocks(*rest, prepass, beforeLine);
        }
    }
}

}  // namespace boardlark
