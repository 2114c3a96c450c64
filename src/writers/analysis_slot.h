#pragma once
// The spot a writer leaves in its board for the double-dummy analysis, and the
// board as shown that the analysis is made of.
#include <array>
#include <string>

#include "lin/conversion_state.h"

namespace boardlark {

// A deal as the board shows it, after the rotation.
struct ShownDeal {
    // holdings[seat][suit]: displayed seats 1 West .. 4 South, suits 1 spades .. 4 clubs.
    std::array<std::array<std::string, 5>, 5> holdings{};
    std::string dealer;         // "North", "East", "South", "West" or empty
    std::string vulnerability;  // "None", "NS", "EW", "All" or empty
    int cardsNamed = 0;         // cards the deal text named
    std::string repeatedCard;   // a card the deal named twice; empty when none
};

// How the analysis is laid out at its spot.
enum class AnalysisLayout { kPbnTags, kTextGrid };

// Takes the spots of the analysis while the writers write; the output kind's
// writer calls it once per board.
class AnalysisSlots {
public:
    virtual ~AnalysisSlots() = default;
    virtual void MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout layout) = 0;
};

ShownDeal ShownDealOf(const ConversionState& state);

// Marks the analysis spot of the current board when the run analyses deals.
void MarkAnalysisSpot(const ConversionState& state, AnalysisLayout layout);

}  // namespace boardlark
