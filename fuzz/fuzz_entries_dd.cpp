// The double-dummy entry, built only where the analysis is.
#include <bitset>
#include <string_view>

#include "base/errors.h"
#include "dd/double_dummy.h"
#include "fuzz/fuzz_adapters.h"
#include "fuzz/fuzz_entries.h"

namespace boardlark::fuzz {

namespace {

constexpr unsigned int kRankBits = 0x7FFC;  // bit 2 the two .. bit 14 the ace

RunOptions AnalysisOptionsFromByte(std::uint8_t byte) {
    RunOptions options;
    options.outputKind = byte % 2 == 0 ? OutputKind::kTextFile : OutputKind::kPbnFile;
    options.rotation = (byte / 2) % 4;
    options.includePlay = (byte / 8) % 2 == 1;
    options.doubleDummy = true;
    return options;
}

// A deal said to be analysable reaches the solver as a whole deal: thirteen
// cards a hand, each card once, nothing outside the ranks.
void CheckSolverInput(const ShownDeal& deal) {
    if (!dd::WhyNotAnalysable(deal).empty()) return;  // reported in the output, never solved
    const dd::SolverCards cards = dd::SolverCardsOf(deal);
    std::array<unsigned int, 4> dealtInSuit{};
    for (const auto& hand : cards) {
        std::size_t held = 0;
        for (std::size_t suit = 0; suit < 4; ++suit) {
            if ((hand[suit] & ~kRankBits) != 0) BrokenPromise("a card outside the ranks reaches the solver");
            if ((hand[suit] & dealtInSuit[suit]) != 0) BrokenPromise("a card reaches the solver in two hands");
            dealtInSuit[suit] |= hand[suit];
            held += std::bitset<32>(hand[suit]).count();
        }
        if (held != 13) BrokenPromise("an analysable deal reaches the solver without 13 cards a hand");
    }
}

}  // namespace

void DoubleDummyInputEntry(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const std::string_view lin(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        for (const ShownDeal& deal : DealsAtAnalysisSpots(lin, AnalysisOptionsFromByte(data[0])))
            CheckSolverInput(deal);
    } catch (const BoardlarkError&) {
        // Rejected with a message for the user: the ordinary way to refuse input.
    }
}

}  // namespace boardlark::fuzz
