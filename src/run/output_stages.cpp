#include "run/output_stages.h"

#include "base/errors.h"

namespace boardlark {

PlayMergeStage::PlayMergeStage(TextSink& next)
    : lines_([this](std::string_view line) { merge_.MergePlayIntoDiagram(line); }),
      merge_([&next](std::string_view mergedLines) { next.Write(mergedLines); }) {}

void PlayMergeStage::Finish() {
    lines_.Finish();
    merge_.Finish();
}

DisplayTee::DisplayTee(TextSink& next, std::vector<std::string>& shown)
    : next_(next), lines_([&shown](std::string_view line) { shown.emplace_back(line); }) {}

void DisplayTee::Write(std::string_view text) {
    next_.Write(text);
    lines_.Write(text);
}

OutputStages::OutputStages(TextSink& destination, bool mergePlay, std::vector<std::string>* shown)
    : afterMerge_(&destination), entry_(&destination) {
    if (shown != nullptr) afterMerge_ = entry_ = &tee_.emplace(destination, *shown);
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

void OutputStages::ShowOnly(std::string_view text) {
    if (tee_) tee_->ShowOnly(text);
}

void OutputStages::Finish() {
    finished_ = true;
    if (merge_) merge_->Finish();
    if (tee_) tee_->Finish();
}

}  // namespace boardlark
