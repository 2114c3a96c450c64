/*
 * Builds the ShownDeal handed to the analysis from one board: the holdings of each shown seat,
 * with dealer, vulnerability and the card-naming checks copied as they stand.
 */
#include "writers/analysis_slot.h"

namespace boardlark {

ShownDeal ShownDealOf(const ConversionState& state) {
    ShownDeal deal;
    // Shown seat to the internal seat sitting there; slot 0 is padding, as shown seats run from
    // kWest (1) to kSouth (4).
    const int internalSeat[] = {0, state.SeatAtWest, state.SeatAtNorth, state.SeatAtEast, state.SeatAtSouth};
    for (int seat = kWest; seat <= kSouth; ++seat)
        for (int suit = 1; suit <= 4; ++suit)
            deal.holdings[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)] =
                state.HoldingOf(internalSeat[seat], suit);
    deal.dealer = state.Dealer;
    deal.vulnerability = state.Vulnerability;
    deal.cardsNamed = state.CardsNamed;
    deal.repeatedCard = state.RepeatedCard;
    return deal;
}

}  // namespace boardlark
