/*
 * Holds each board's text until EndBoard and fills each analysis spot when the writer reaches it,
 * looking the deal's table up in a map keyed by its solver cards and calling the solver only for a
 * deal not yet there. Finish sends the held text and FinishAfterFailure drops it; after either,
 * text passes straight through.
 */
#include "dd/analysis_stage.h"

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
    // Reached only with a layout value outside the listed ones; it gives no text.
    return {};
}

// What stands at the spot of a deal that cannot be analysed: the reason in
// the text listing and JSON, nothing in PBN.
std::string NoAnalysisText(const std::string& reason, AnalysisLayout layout) {
    switch (layout) {
        case AnalysisLayout::kTextGrid: return TextNoAnalysisLine(reason);
        case AnalysisLayout::kJsonMember: return JsonNoAnalysisMember(reason);
        case AnalysisLayout::kPbnTags: break;
    }
    return {};
}

}  // namespace

void DealTally::Add(const ShownDeal& deal) {
    // Only analysable deals count, and the set counts a deal met twice (both rooms, say) once, as
    // TableOf solves it once.
    if (WhyNotAnalysable(deal).empty()) deals_.insert(SolverCardsOf(deal));
}

AnalysisStage::AnalysisStage(TextSink& out, AnalysisProgress progress, int dealsToAnalyse, Solver solve)
    : out_(out), progress_(std::move(progress)), dealsToAnalyse_(dealsToAnalyse), solve_(std::move(solve)) {
    if (progress_ && dealsToAnalyse_ > 0) progress_(0, dealsToAnalyse_);
}

void AnalysisStage::Write(std::string_view text) {
    if (runEnded_) out_.Write(text);
    else boardUnderWay_.append(text);
}

std::string AnalysisStage::AnalysisAt(const ShownDeal& deal, AnalysisLayout layout) {
    const std::string reason = WhyNotAnalysable(deal);
    if (!reason.empty()) return NoAnalysisText(reason, layout);
    return AnalysisText(AnalysisOf(TableOf(SolverCardsOf(deal)), deal), layout);
}

const SolverTable& AnalysisStage::TableOf(const SolverCards& cards) {
    const auto found = solved_.find(cards);
    if (found != solved_.end()) return found->second;
    // One deal per solver call; at(0) throws if the solver returns no table.
    std::vector<SolverTable> tables = solve_({cards});
    // std::map keeps element references valid across later inserts, so the returned reference
    // stays usable.
    const SolverTable& table = solved_.emplace(cards, tables.at(0)).first->second;
    ++analysed_;
    if (progress_) progress_(analysed_, dealsToAnalyse_);
    return table;
}

void AnalysisStage::EndBoard() {
    out_.Write(boardUnderWay_);
    boardUnderWay_.clear();
}

void AnalysisStage::Finish() {
    runEnded_ = true;
    EndBoard();  // the run has ended: all it wrote is whole
}

void AnalysisStage::FinishAfterFailure() noexcept {
    runEnded_ = true;
    boardUnderWay_.clear();
}

}  // namespace boardlark::dd
