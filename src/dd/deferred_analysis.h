#pragma once
// Output that waits for the double-dummy analysis: the writers write through it,
// each board's text waits in memory from the board's analysis spot on until a
// batch of deals is full (or the run ends), then the batch is solved in one
// solver call and the text goes out in order with each analysis at its spot.
// Memory is bounded by one batch of boards, never by the file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_io.h"
#include "dd/double_dummy.h"
#include "writers/analysis_slot.h"

namespace boardlark::dd {

class DeferredAnalysisOutput final : public TextSink, public AnalysisSlots {
public:
    // progress is told the number of deals analysed so far after each batch.
    DeferredAnalysisOutput(TextSink& out, std::function<void(int)> progress);

    void Write(std::string_view text) override;
    void MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout layout) override;

    // Solves the deals still waiting and writes all text out. When the solver
    // fails, the text is written without their analysis and the error thrown.
    void Finish();
    // After a failed run: writes out what is waiting, analysed when the solver
    // allows; never throws.
    void FinishAfterFailure() noexcept;

private:
    struct Spot {
        ShownDeal deal;
        AnalysisLayout layout;
        std::string textAfter;  // what the writers wrote after the spot, up to the next one
    };

    void SolveAndWrite();
    void WriteWithoutAnalysis();

    TextSink& out_;
    std::function<void(int)> progress_;
    std::vector<Spot> waiting_;
    int analysed_ = 0;
};

}  // namespace boardlark::dd
