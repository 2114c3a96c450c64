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
void AppendTrickLabel(std::string& target, int trickNumber) {
    char digits[12];
    std::size_t count = 0;
    for (unsigned number = static_cast<unsigned>(trickNumber); count == 0 || number > 0; number /= 10)
        digits[count++] = static_cast<char>('0' + number % 10);
    target += 'T';
    while (count > 0) target += digits[--count];
    target += trickNumber < 10 ? ":  " : ": ";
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
        notesLines_.push_back(keptCount_);
        Keep(line);
        return;
    }
    if (Contains(line, "Brd")) {
        // Merging only ever reaches lines from the anchor on.
        HandOnKeptLines();
        anchorLine_ = keptCount_;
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
    if (keptCount_ == kept_.size()) kept_.emplace_back();
    kept_[keptCount_++].assign(line);
}

void TextPlayMerge::MergeIntoAnchor(std::string_view line) {
    while (!notesLines_.empty() && std::binary_search(notesLines_.begin(), notesLines_.end(), anchorLine_))
        ++anchorLine_;
    ++trickNumber_;
    // More play lines than diagram lines below the anchor: the rest are dropped.
    if (anchorLine_ < keptCount_) {
        std::string& target = kept_[anchorLine_];
        if (target.size() < kMergeColumn) target.resize(kMergeColumn, ' ');
        if (!HoldsOnlySpacesAndControls(line) && line.front() != '-') {
            AppendTrickLabel(target, trickNumber_);
            target += line;
        }
    }
    ++anchorLine_;
}

void TextPlayMerge::HandOnKeptLines() {
    notesLines_.clear();
    if (keptCount_ == 0) return;
    handedOn_.Clear();
    for (std::size_t i = 0; i < keptCount_; ++i) {
        handedOn_.Append(kept_[i]);
        handedOn_.Append(kLineEnd);
    }
    keptCount_ = 0;
    done_(handedOn_.View());
}

void TextPlayMerge::Finish() { HandOnKeptLines(); }

}  // namespace boardlark
