#include "dd/deferred_analysis.h"

#include <algorithm>
#include <utility>

#include "dd/analysis_text.h"

namespace boardlark::dd {

namespace {

std::string AnalysisText(const DealAnalysis& analysis, AnalysisLayout layout) {
    switch (layout) {
        case AnalysisLayout::kPbnTags: return PbnAnalysisTags(analysis);
        case AnalysisLayout::kTextGrid: return TextAnalysisGrid(analysis);
        case AnalysisLayout::kJsonMember: return JsonAnalysisMember(analysis);
    }
    return {};
}

}  // namespace

void DealTally::MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout) {
    if (WhyNotAnalysable(deal).empty()) deals_.insert(SolverCardsOf(deal));
}

DeferredAnalysisOutput::DeferredAnalysisOutput(TextSink& out, AnalysisProgress progress, int dealsToAnalyse,
                                               Solver solve)
    : out_(out), progress_(std::move(progress)), dealsToAnalyse_(dealsToAnalyse), solve_(std::move(solve)) {
    unsolved_.reserve(kNewDealsPerRunBatch);
    if (progress_ && dealsToAnalyse_ > 0) progress_(0, dealsToAnalyse_);
}

void DeferredAnalysisOutput::Write(std::string_view text) {
    if (waiting_.empty()) out_.Write(text);
    else waiting_.back().textAfter.append(text);
}

void DeferredAnalysisOutput::MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout layout) {
    const std::string reason = WhyNotAnalysable(deal);
    if (!reason.empty()) {
        if (layout == AnalysisLayout::kTextGrid) Write(TextNoAnalysisLine(reason));
        if (layout == AnalysisLayout::kJsonMember) Write(JsonNoAnalysisMember(reason));
        return;
    }
    Spot spot{deal, SolverCardsOf(deal), layout, {}};
    const bool solved = solved_.count(spot.cards) != 0;
    if (solved && waiting_.empty()) {  // nothing to wait for
        WriteAnalysis(spot);
        return;
    }
    if (!solved && std::find(unsolved_.begin(), unsolved_.end(), spot.cards) == unsolved_.end())
        unsolved_.push_back(spot.cards);
    waiting_.push_back(std::move(spot));
    if (unsolved_.size() == kNewDealsPerRunBatch) SolveAndWrite();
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
    std::vector<SolverTable> tables;
    try {
        tables = solve_(unsolved_);
    } catch (...) {
        WriteWithoutAnalysis();
        throw;
    }
    for (std::size_t i = 0; i < unsolved_.size(); ++i) solved_.emplace(unsolved_[i], tables[i]);
    analysed_ += static_cast<int>(unsolved_.size());
    unsolved_.clear();
    if (progress_) progress_(analysed_, dealsToAnalyse_);
    std::vector<Spot> batch = std::move(waiting_);
    waiting_.clear();
    for (const Spot& spot : batch) WriteAnalysis(spot);
}

void DeferredAnalysisOutput::WriteAnalysis(const Spot& spot) {
    const DealAnalysis analysis = AnalysisOf(solved_.at(spot.cards), spot.deal);
    out_.Write(AnalysisText(analysis, spot.layout));
    out_.Write(spot.textAfter);
}

void DeferredAnalysisOutput::WriteWithoutAnalysis() {
    std::vector<Spot> batch = std::move(waiting_);
    waiting_.clear();
    unsolved_.clear();
    for (const Spot& spot : batch) out_.Write(spot.textAfter);
}

}  // namespace boardlark::dd
