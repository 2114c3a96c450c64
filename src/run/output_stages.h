#pragma once
// The stages the output of a run passes on its way from the writers (and the
// double-dummy analysis) to its destination, a file or memory:
//   play merge (text with play) -> destination.
// Each stage hands on text as it comes; none reads back what went before it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_splitter.h"
#include "base/text_io.h"
#include "writers/text_play_merge.h"

namespace boardlark {

// Moves the play of each plain-text board beside its diagram while the text
// streams through, line by line.
class PlayMergeStage : public TextSink {
public:
    explicit PlayMergeStage(TextSink& next);
    void Write(std::string_view text) override { lines_.Write(text); }
    // Hands on the lines still held.
    void Finish();

private:
    LineSplitter lines_;
    TextPlayMerge merge_;
};

// The chain of stages in front of a destination.
class OutputStages : public TextSink {
public:
    OutputStages(TextSink& destination, bool mergePlay);
    // A run that fails part-way still hands on what the stages hold (errors
    // are then ignored).
    ~OutputStages() override;
    OutputStages(const OutputStages&) = delete;
    OutputStages& operator=(const OutputStages&) = delete;

    // Where the writers write: the first stage.
    void Write(std::string_view text) override { entry_->Write(text); }
    // Text that goes past the play merge (an appending run's earlier text).
    TextSink& AfterMerge() { return *afterMerge_; }
    // Hands on everything held; throws what the destination throws.
    void Finish();

private:
    std::optional<PlayMergeStage> merge_;
    TextSink* afterMerge_;
    TextSink* entry_;
    bool finished_ = false;
};

}  // namespace boardlark
