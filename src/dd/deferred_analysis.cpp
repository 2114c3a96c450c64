/*
 * Solves deals in batches yet keeps the output in order: a spot whose deal must wait joins
 * waiting_ with the text before it, and later text goes to the last spot's textAfter. A full
 * batch, or Finish, makes one solver call, then WriteWholeBoards sends out the spots up to
 * lastBoardEnd_ with their analysis and folds the rest back into the board under way.
 */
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
    // The batch is solved as soon as unsolved_ reaches this size.
    unsolved_.reserve(kNewDealsPerRunBatch);
    if (progress_ && dealsToAnalyse_ > 0) progress_(0, dealsToAnalyse_);
}

void DeferredAnalysisOutput::Write(std::string_view text) {
    // Once a spot waits, text must follow it rather than the buffer, so its place after that
    // analysis is kept.
    if (runEnded_) out_.Write(text);
    else if (waiting_.empty()) boardUnderWay_.append(text);
    else waiting_.back().textAfter.append(text);
}

void DeferredAnalysisOutput::MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout layout) {
    const std::string reason = WhyNotAnalysable(deal);
    if (!reason.empty()) {
        // Written through Write, so the message lands in order whether or not spots are waiting;
        // PBN gets nothing.
        if (layout == AnalysisLayout::kTextGrid) Write(TextNoAnalysisLine(reason));
        if (layout == AnalysisLayout::kJsonMember) Write(JsonNoAnalysisMember(reason));
        return;
    }
    const SolverCards cards = SolverCardsOf(deal);
    const bool solved = solved_.count(cards) != 0;
    if (solved && waiting_.empty()) {  // nothing to wait for
        boardUnderWay_.append(AnalysisText(AnalysisOf(solved_.at(cards), deal), layout));
        return;
    }
    // A solved deal still queues while others wait, to keep its place; a deal already in the batch
    // is not added twice.
    if (!solved && std::find(unsolved_.begin(), unsolved_.end(), cards) == unsolved_.end())
        unsolved_.push_back(cards);
    // Only the first waiting spot takes the buffered text: while spots wait, text goes to
    // textAfter and the buffer stays empty.
    Spot spot{deal, cards, layout, waiting_.empty() ? std::move(boardUnderWay_) : std::string(), {}};
    boardUnderWay_.clear();
    waiting_.push_back(std::move(spot));
    if (unsolved_.size() == kNewDealsPerRunBatch) SolveAndWrite();
}

void DeferredAnalysisOutput::EndBoard() {
    if (waiting_.empty()) {
        out_.Write(boardUnderWay_);
        boardUnderWay_.clear();
    } else {
        // Records where the ended board stops, the last spot and its textAfter length: {2, 120}
        // with three spots waiting and 120 characters after the third.
        lastBoardEnd_ = BoardEnd{waiting_.size() - 1, waiting_.back().textAfter.size()};
    }
}

void DeferredAnalysisOutput::Finish() {
    runEnded_ = true;
    EndBoard();  // the run has ended: all it wrote is whole
    if (!waiting_.empty()) SolveAndWrite();
}

void DeferredAnalysisOutput::FinishAfterFailure() noexcept {
    try {
        // Cut back to whole boards first, so that Finish solves and writes only those.
        LeaveOutTheBoardUnderWay();
        Finish();
    } catch (...) {
        // The run already failed; its own error is the one reported.
    }
}

void DeferredAnalysisOutput::LeaveOutTheBoardUnderWay() {
    boardUnderWay_.clear();
    if (!lastBoardEnd_) {
        waiting_.clear();
        unsolved_.clear();
        return;
    }
    waiting_.resize(lastBoardEnd_->spot + 1);
    waiting_.back().textAfter.resize(lastBoardEnd_->offset);
    unsolved_.clear();
    // unsolved_ is rebuilt from the surviving spots, dropping deals only the cut board needed.
    for (const Spot& spot : waiting_)
        if (solved_.count(spot.cards) == 0 &&
            std::find(unsolved_.begin(), unsolved_.end(), spot.cards) == unsolved_.end())
            unsolved_.push_back(spot.cards);
}

void DeferredAnalysisOutput::SolveAndWrite() {
    std::vector<SolverTable> tables;
    try {
        if (!unsolved_.empty()) tables = solve_(unsolved_);
    } catch (...) {
        // On a solver failure the whole boards go out without analysis text, the unfinished board
        // is dropped and the error is rethrown.
        WriteWholeBoards(false);
        boardUnderWay_.clear();  // the board cut short by the failure stays out
        throw;
    }
    // The tables are taken to be one per deal, in the order of unsolved_.
    for (std::size_t i = 0; i < unsolved_.size(); ++i) solved_.emplace(unsolved_[i], tables[i]);
    analysed_ += static_cast<int>(unsolved_.size());
    unsolved_.clear();
    if (progress_) progress_(analysed_, dealsToAnalyse_);
    WriteWholeBoards(true);
}

void DeferredAnalysisOutput::WriteWholeBoards(bool analysed) {
    std::vector<Spot> batch = std::move(waiting_);
    const std::optional<BoardEnd> boardEnd = lastBoardEnd_;
    waiting_.clear();
    lastBoardEnd_.reset();
    unsolved_.clear();
    std::string underWay;  // the text of the board that has not ended yet
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const Spot& spot = batch[i];
        const bool whole = boardEnd && i <= boardEnd->spot;
        if (whole) {
            out_.Write(spot.textBefore);
            if (analysed) out_.Write(AnalysisText(AnalysisOf(solved_.at(spot.cards), spot.deal), spot.layout));
            const std::string_view after = spot.textAfter;
            // The last whole spot's textAfter is split at the recorded offset: with offset 120 of
            // 200 characters, 120 go out and 80 begin the next board.
            const std::size_t end = i == boardEnd->spot ? boardEnd->offset : after.size();
            out_.Write(after.substr(0, end));
            underWay.append(after.substr(end));
        } else {
            // Spots past the board end fold back into plain text, their analysis now inline
            // because their deals are solved.
            underWay.append(spot.textBefore);
            if (analysed) underWay.append(AnalysisText(AnalysisOf(solved_.at(spot.cards), spot.deal), spot.layout));
            underWay.append(spot.textAfter);
        }
    }
    boardUnderWay_ = std::move(underWay);
}

}  // namespace boardlark::dd
