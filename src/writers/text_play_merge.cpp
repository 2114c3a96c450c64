#include "writers/text_play_merge.h"

#include <algorithm>
#include <string_view>

#include "writers/notes.h"

namespace boardlark {

namespace {

constexpr std::size_t kMergeColumn = 35;  // every trick label starts at character 36

// Spaces and the ASCII control characters, DEL included.
bool IsSpaceOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
}

// Blank for the merge: nothing but spaces and control characters.
bool HoldsOnlySpacesAndControls(std::string_view line) {
    for (const char c : line)
        if (!IsSpaceOrControl(c)) return false;
    return true;
}

bool Contains(std::string_view line, std::string_view needle) {
    return line.find(needle) != std::string_view::npos;
}

// "T7:  " or "T12: ": the label of a trick beside the diagram.
void AppendTrickLabel(TextBuffer& target, int trickNumber) {
    char label[16];
    std::size_t start = sizeof label;
    for (unsigned number = static_cast<unsigned>(trickNumber); start == sizeof label || number > 0; number /= 10)
        label[--start] = static_cast<char>('0' + number % 10);
    label[--start] = 'T';
    target.Append(std::string_view(label + start, sizeof label - start));
    target.Append(trickNumber < 10 ? ":  " : ": ");
}

}  // namespace

// A board's play block lies between its two separator lines; each line of it
// goes beside the next diagram line instead of below the auction. The second
// separator is merged as well, which is why a merged board keeps only one.
void TextPlayMerge::MergePlayIntoDiagram(std::string_view line) {
    // Alerts and commentary are what people wrote: a "Brd" or "---" in them
    // is text, not layout, so a notes block goes through as it is, and play
    // is never merged beside it.
    if (inNotesBlock_ && EndsTextNotesBlock(line)) inNotesBlock_ = false;
    if (inNotesBlock_ || OpensTextNotesBlock(line)) {
        inNotesBlock_ = true;
        notesLines_.push_back(kept_.size());
        Keep(line);
        return;
    }
    if (Contains(line, "Brd")) {
        // Merging only ever reaches lines from the anchor on.
        HandOnKeptLines();
        anchorLine_ = kept_.size();
    }
    if (!merging_) {
        Keep(line);
    } else {
        MergeIntoAnchor(line);
    }
    if (Contains(line, "---")) {
        merging_ = !merging_;
        trickNumber_ = 0;
    }
}

void TextPlayMerge::Keep(std::string_view line) {
    kept_.push_back({keptText_.Size(), line.size()});
    keptText_.Append(line);
}

void TextPlayMerge::MergeIntoAnchor(std::string_view line) {
    while (!notesLines_.empty() && std::binary_search(notesLines_.begin(), notesLines_.end(), anchorLine_))
        ++anchorLine_;
    ++trickNumber_;
    // More play lines than diagram lines below the anchor: the rest are dropped.
    if (anchorLine_ < kept_.size()) {
        KeptLine& target = kept_[anchorLine_];
        target.merged = true;
        if (!HoldsOnlySpacesAndControls(line) && line.front() != '-') {
            target.besideAt = besideText_.Size();
            AppendTrickLabel(besideText_, trickNumber_);
            besideText_.Append(line);
            target.besideSize = besideText_.Size() - target.besideAt;
        }
    }
    ++anchorLine_;
}

// A merged line is padded to the merge column, then gets what goes beside it.
// The lines go on in pieces of at most about a megabyte, so a board of
// millions of lines is not held a second time.
void TextPlayMerge::HandOnKeptLines() {
    notesLines_.clear();
    if (kept_.empty()) return;
    constexpr std::size_t kLargestPiece = std::size_t{1} << 20;
    handedOn_.Clear();
    // The kept lines leave the merge before the first piece goes: an output
    // that fails part-way is never handed the same lines twice.
    std::vector<KeptLine> lines;
    lines.swap(kept_);
    for (const KeptLine& line : lines) {
        handedOn_.Append(keptText_.View().substr(line.textAt, line.textSize));
        if (line.merged) {
            if (line.textSize < kMergeColumn) handedOn_.AppendSpaces(static_cast<int>(kMergeColumn - line.textSize));
            handedOn_.Append(besideText_.View().substr(line.besideAt, line.besideSize));
        }
        handedOn_.Append(kLineEnd);
        if (handedOn_.Size() >= kLargestPiece) {
            done_(handedOn_.View());
            handedOn_.Clear();
        }
    }
    lines.clear();
    kept_.swap(lines);  // its room is used again
    keptText_.Clear();
    besideText_.Clear();
    if (!handedOn_.Empty()) done_(handedOn_.View());
}

void TextPlayMerge::Finish() { HandOnKeptLines(); }

}  // namespace boardlark
