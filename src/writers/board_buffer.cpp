#include "writers/board_buffer.h"

namespace boardlark {

namespace {
// Room for a board with its play; boards with long notes grow it.
constexpr std::size_t kUsualBoardSize = 4096;
}  // namespace

BoardBuffer::BoardBuffer(const ConversionState& board, const WriterOutput& output)
    : board_(board), output_(output.text), analysis_(output.analysis), text_(kUsualBoardSize) {}

BoardBuffer::~BoardBuffer() {
    if (text_.Empty()) return;
    try {
        output_.Write(text_.View());
    } catch (...) {
        // Already unwinding from the failure that matters.
    }
}

void BoardBuffer::HandOn() {
    const std::string_view text = text_.View();
    text_.Clear();  // a failing output does not get the text twice
    if (!text.empty()) output_.Write(text);
}

void BoardBuffer::HandOnLarge() { HandOn(); }

void BoardBuffer::MarkAnalysisSpot(AnalysisLayout layout) {
    if (analysis_ == nullptr) return;
    HandOn();
    analysis_->MarkAnalysisSpot(ShownDealOf(board_), layout);
}

}  // namespace boardlark
