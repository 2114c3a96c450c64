/*
 * Wires the output chain: with the play merge, the writers' text goes through a LineSplitter into
 * TextPlayMerge and on to the destination; otherwise entry_ is the destination itself. The
 * destructor calls Finish once if the run never did.
 */
#include "run/output_stages.h"

#include "base/errors.h"

namespace boardlark {

PlayMergeStage::PlayMergeStage(TextSink& next)
    : lines_([this](std::string_view line) { merge_.MergePlayIntoDiagram(line); }),
      merge_([&next](std::string_view mergedLines) { next.Write(mergedLines); }) {}

void PlayMergeStage::Finish() {
    // The splitter goes first so that a last line without a line end reaches the merge before the
    // merge hands on what it holds.
    lines_.Finish();
    merge_.Finish();
}

OutputStages::OutputStages(TextSink& destination, bool mergePlay)
    : afterMerge_(&destination), entry_(&destination) {
    if (mergePlay) entry_ = &merge_.emplace(*afterMerge_);
}

OutputStages::~OutputStages() {
    if (finished_) return;
    try {
        Finish();
    } catch (const BoardlarkError&) {
        // Already unwinding from the failure that matters.
    }
}

void OutputStages::Finish() {
    finished_ = true;
    if (merge_) merge_->Finish();
}

}  // namespace boardlark
