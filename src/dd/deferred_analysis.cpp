#include "dd/deferred_analysis.h"

#include <utility>

#include "dd/analysis_text.h"

namespace boardlark::dd {

DeferredAnalysisOutput::DeferredAnalysisOutput(TextSink& out, std::function<void(int)> progress)
    : out_(out), progress_(std::move(progress)) {
    waiting_.reserve(kDealsPerBatch);
}

void DeferredAnalysisOutput::Write(std::string_view text) {
    if (waiting_.empty()) out_.Write(text);
    else waiting_.back().textAfter.append(text);
}

void DeferredAnalysisOutput::MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout layout) {
    const std::string reason = WhyNotAnalysable(deal);
    if (!reason.empty()) {
        if (layout == AnalysisLayout::kTextGrid) Write(TextNoAnalysisLine(reason));
        return;
    }
    waiting_.push_back(Spot{deal, layout, {}});
    if (waiting_.size() == kDealsPerBatch) SolveAndWrite();
}

void DeferredAnalysisOutput::Finish() {
    if (!waiting_.empty()) SolveAndWrite();
}

void DeferredAnalysisOutput::FinishAfterFailure() noexcept {
    try {
        Finish();
    } catch (...) {
        // The run already failed; its own error is the one reported.
    }
}

void DeferredAnalysisOutput::SolveAndWrite() {
    std::vector<const ShownDeal*> deals;
    deals.reserve(waiting_.size());
    for (const Spot& spot : waiting_) deals.push_back(&spot.deal);
    std::vector<DealAnalysis> analyses;
    try {
        analyses = AnalyseDeals(deals);
    } catch (...) {
        WriteWithoutAnalysis();
        throw;
    }
    std::vector<Spot> batch = std::move(waiting_);
    waiting_.clear();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        out_.Write(batch[i].layout == AnalysisLayout::kPbnTags ? PbnAnalysisTags(analyses[i])
                                                                : TextAnalysisGrid(analyses[i]));
        out_.Write(batch[i].textAfter);
    }
    analysed_ += static_cast<int>(batch.size());
    if (progress_) progress_(analysed_);
}

void DeferredAnalysisOutput::WriteWithoutAnalysis() {
    std::vector<Spot> batch = std::move(waiting_);
    waiting_.clear();
    for (const Spot& spot : batch) out_.Write(spot.textAfter);
}

}  // namespace boardlark::dd
