#pragma once
// The spot a writer leaves in its board for the double-dummy analysis.
#include "lin/conversion_state.h"
#include "rules/shown_deal.h"

namespace boardlark {

// How the analysis is laid out at its spot.
// kJsonMember: a member "doubleDummy" added at the end of the board's object.
enum class AnalysisLayout { kPbnTags, kTextGrid, kJsonMember };

// Takes the spots of the analysis while the writers write; the output kind's
// writer calls it once per board.
class AnalysisSlots {
public:
    virtual ~AnalysisSlots() = default;
    virtual void MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout layout) = 0;
    // The run has handed a whole board to the writer: what was written up to
    // here is whole boards. A run that fails keeps only those.
    virtual void EndBoard() {}
};

// The board's deal as it is shown, turned as the run turns the table.
ShownDeal ShownDealOf(const ConversionState& board);

}  // namespace boardlark
