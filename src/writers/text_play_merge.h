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

    // A line kept, in keptText_, and what the merge put beside it, in besideText_.
    struct KeptLine {
        std::size_t textAt = 0;
        std::size_t textSize = 0;
        std::size_t besideAt = 0;
        std::size_t besideSize = 0;
        bool merged = false;  // padded to the merge column, besideText_ after it
    };

    // The lines since the board start; their texts in two buffers whose room
    // is reused for the boards that follow. A line is merged into at most
    // once: the anchor only moves on until the next board start.
    std::vector<KeptLine> kept_;
    TextBuffer keptText_{4096};
    TextBuffer besideText_{2048};
    TextBuffer handedOn_{4096};  // the kept lines as handed on
    std::function<void(std::string_view)> done_;
    std::size_t anchorLine_ = 0;
    bool merging_ = false;
    bool inNotesBlock_ = false;
    std::vector<std::size_t> notesLines_;  // kept lines of notes blocks, in order
    int trickNumber_ = 0;
};

}  // namespace boardlark
