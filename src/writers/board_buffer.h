#pragma once
// Gathers the text of one board so that it reaches the output in one write:
// the stages behind the output (play merge, display, file) then take whole
// boards instead of pieces of a few characters each.
#include <string_view>

#include "base/text_buffer.h"
#include "lin/conversion_state.h"
#include "writers/analysis_slot.h"
#include "writers/kind_writer.h"

namespace boardlark {

class BoardBuffer final : public TextSink {
public:
    // Gathers the text of board on its way to output.
    BoardBuffer(const ConversionState& board, const WriterOutput& output);
    // Text not handed on yet (a board cut short by a failure) still goes
    // out, as it would have without the buffer.
    ~BoardBuffer() override;
    BoardBuffer(const BoardBuffer&) = delete;
    BoardBuffer& operator=(const BoardBuffer&) = delete;

    // Writers that hold the buffer itself call these directly, without the
    // virtual call of a TextSink.
    void Write(std::string_view text) override {
        text_.Append(text);
        HandOnWhenLarge();
    }
    void Line(std::string_view text) {
        text_.Append(text);
        text_.Append(kLineEnd);
        HandOnWhenLarge();
    }
    void EndLine() {
        text_.Append(kLineEnd);
        HandOnWhenLarge();
    }
    // n spaces (none when n <= 0).
    void Spaces(int n) {
        text_.AppendSpaces(n);
        HandOnWhenLarge();
    }

    // Hands the gathered text on; throws what the output throws.
    void HandOn();
    // The analysis spot is where the output stands: what the board wrote so
    // far goes on before it is marked.
    void MarkAnalysisSpot(AnalysisLayout layout);

private:
    // A board of a very long line (an auction or play of millions of items)
    // goes on in pieces of about this size, so memory stays bounded by the
    // line and not by the board's text as well.
    static constexpr std::size_t kLargestHeld = std::size_t{1} << 20;
    void HandOnWhenLarge() {
        if (text_.Size() >= kLargestHeld) HandOnLarge();
    }
    void HandOnLarge();  // apart from the writes, which stay small enough to inline

    const ConversionState& board_;
    TextSink& output_;
    AnalysisSlots* const analysis_;
    TextBuffer text_;
};

}  // namespace boardlark
