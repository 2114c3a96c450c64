#pragma once
// A writer of one output kind for the length of one run: it is given the
// run's boards one by one, as the reader completes them, and ends the output
// once. What a writer carries from board to board it keeps itself; the board
// it is given stays as the reader made it.
#include <memory>
#include <string>

#include "base/text_io.h"
#include "lin/auction_play_scan.h"
#include "lin/conversion_state.h"
#include "writers/analysis_slot.h"
#include "writers/writer_options.h"

namespace boardlark {

// Where a writer's boards go: the output (through the analysis when the run
// analyses deals), and the analysis that takes each board's spot, none when
// the run does not analyse.
struct WriterOutput {
    TextSink& text;
    AnalysisSlots* analysis = nullptr;
};

class KindWriter {
public:
    virtual ~KindWriter() = default;
    // A unit of the input (a record of a hand history, a link) is read as a
    // file of its own: what the layout carries from board to board starts
    // afresh.
    virtual void BeginUnit() {}
    virtual void Write(const ConversionState& board) = 0;
    // Every board has been written. failure is the message of a run that
    // failed part-way (nullptr when it ended well): a kind that writes one
    // document a run ends it all the same, saying why it stops.
    virtual void End(const std::string* failure) { (void)failure; }
};

// Writes one board of a kind whose boards stand on their own.
using WriteOneBoard = void (*)(const ConversionState& board, const WriterOptions& options,
                               const WriterOutput& output, AuctionCarry& carry);

// The writer of such a kind: each board through its function, the auction's
// carry kept from board to board of a unit.
class BoardByBoardWriter final : public KindWriter {
public:
    BoardByBoardWriter(WriteOneBoard write, const WriterOptions& options, const WriterOutput& output)
        : write_(write), options_(options), output_(output) {}
    void BeginUnit() override { carry_ = AuctionCarry(); }
    void Write(const ConversionState& board) override { write_(board, options_, output_, carry_); }

private:
    WriteOneBoard write_;
    WriterOptions options_;
    WriterOutput output_;
    AuctionCarry carry_;
};

using MakeKindWriter = std::unique_ptr<KindWriter> (*)(const WriterOptions& options, const WriterOutput& output);

template <WriteOneBoard write>
std::unique_ptr<KindWriter> MakeBoardByBoardWriter(const WriterOptions& options, const WriterOutput& output) {
    return std::make_unique<BoardByBoardWriter>(write, options, output);
}

}  // namespace boardlark
