// The double-dummy entry, built only where the analysis is.
#include <atomic>
#include <bitset>
#include <string_view>

#include "base/errors.h"
#include "dd/double_dummy.h"
#include "fuzz/fuzz_adapters.h"
#include "fuzz/fuzz_entries.h"
#include "run/option_table.h"

namespace boardlark::fuzz {

namespace {

constexpr unsigned int kRankBits = 0x7FFC;  // bit 2 the two .. bit 14 the ace

// The first byte: text or PBN, the rotation and the play. The second, as in
// the conversion target: bit 0 the notes, bits 1-2 the route; bit 3 JSON in
// the place of text or PBN.
RunOptions AnalysisOptionsFromBytes(std::uint8_t first, std::uint8_t second) {
    RunOptions options;
    options.outputKind = first % 2 == 0 ? OutputKind::kTextFile : OutputKind::kPbnFile;
    if ((second & 8) != 0) options.outputKind = OutputKind::kJson;
    options.rotation = options.outputKind == OutputKind::kJson ? 0 : (first / 2) % 4;
    options.includePlay = (first / 8) % 2 == 1;
    options.notes = (second & 1) != 0 && KindTakesOption(options.outputKind, RunOption::kNotes);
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
    if (size < 2) return;
    const std::string_view lin(reinterpret_cast<const char*>(data + 2), size - 2);
    RunOptions options = AnalysisOptionsFromBytes(data[0], data[1]);
    // The whole run, checking pass and solver included, as a front end runs it.
    std::atomic<bool> cancel{false};
    CancelAnalysisOfMany(options, cancel, kMostDealsSolved);
    try {
        ConvertLinText(lin, options, RouteOfOptionByte(data[1]), {});
    } catch (const BoardlarkError&) {
        // Rejected with a message for the user, or stopped as Cancel stops it.
        return;
    }
    // The deals of an input the run took, as the writers hand them on: each
    // must reach the solver whole.
    const RunOptions unwatched = AnalysisOptionsFromBytes(data[0], data[1]);
    try {
        for (const ShownDeal& deal : DealsAtAnalysisSpots(lin, unwatched)) CheckSolverInput(deal);
    } catch (const BoardlarkError&) {
        BrokenPromise("a conversion refused an input that the run took");
    }
}

}  // namespace boardlark::fuzz
