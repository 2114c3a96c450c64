#pragma once
// Moves the play lines of each plain-text board up beside its hand diagram.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_buffer.h"

namespace boardlark {

class TextPlayMerge {
public:
    // Only the lines since the last board start are kept; every line before
    // it can no longer change and is handed to done, in order, as text with a
    // CR LF after each line (a board's lines in one call).
    explicit TextPlayMerge(std::function<void(std::string_view lines)> done) : done_(std::move(done)) {}
    void MergePlayIntoDiagram(std::string_view line);
    // Hands the lines still kept to done.
    void Finish();

private:
    void Keep(std::string_view line);
    void MergeIntoAnchor(std::string_view line);
    void HandOnKeptLines();

    // The kept lines are kept_[0, keptCount_); the strings after them are
    // spare, their room reused for the lines of the boards that follow.
    std::vector<std::string> kept_;
    std::size_t keptCount_ = 0;
    TextBuffer handedOn_{4096};  // the kept lines joined, room reused as well
    std::function<void(std::string_view)> done_;
    std::size_t anchorLine_ = 0;
    bool merging_ = false;
    bool inNotesBlock_ = false;
    std::vector<std::size_t> notesLines_;  // kept lines of notes blocks, in order
    int trickNumber_ = 0;
};

}  // namespace boardlark
