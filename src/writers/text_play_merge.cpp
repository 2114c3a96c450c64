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

}  // namespace

// A board's play block lies between its two separator lines; each line of it
// goes beside the next diagram line instead of below the auction. The second
// separator is merged as well, which is why a merged board keeps only one.
void TextPlayMerge::MergePlayIntoDiagram(const std::string& line) {
    // Alerts and commentary are what people wrote: a "Brd" or "---" in them
    // is text, not layout, so a notes block goes through as it is, and play
    // is never merged beside it.
    if (inNotesBlock_ && EndsTextNotesBlock(line)) inNotesBlock_ = false;
    if (inNotesBlock_ || OpensTextNotesBlock(line)) {
        inNotesBlock_ = true;
        notesLines_.push_back(memo_->size());
        memo_->push_back(line);
        return;
    }
    if (Contains(line, "Brd")) {
        // Merging only ever reaches lines from the anchor on.
        if (done_) HandOnKeptLines();
        anchorLine_ = memo_->size();
    }
    if (!merging_) {
        memo_->push_back(line);
    } else {
        MergeIntoAnchor(line);
    }
    if (Contains(line, "---")) {
        merging_ = !merging_;
        trickNumber_ = 0;
    }
}

void TextPlayMerge::MergeIntoAnchor(const std::string& line) {
    while (std::binary_search(notesLines_.begin(), notesLines_.end(), anchorLine_)) ++anchorLine_;
    ++trickNumber_;
    // More play lines than diagram lines below the anchor: the rest are dropped.
    if (anchorLine_ < memo_->size()) {
        std::string& target = (*memo_)[anchorLine_];
        if (target.size() < kMergeColumn) target.resize(kMergeColumn, ' ');
        if (!HoldsOnlySpacesAndControls(line) && line.front() != '-') {
            target += 'T';
            target += std::to_string(trickNumber_);
            target += trickNumber_ < 10 ? ":  " : ": ";
            target += line;
        }
    }
    ++anchorLine_;
}

void TextPlayMerge::HandOnKeptLines() {
    for (const std::string& line : kept_) done_(line);
    kept_.clear();
    notesLines_.clear();
}

void TextPlayMerge::Finish() {
    if (done_) HandOnKeptLines();
}

}  // namespace boardlark
