#pragma once
// Double-dummy analysis of whole deals by the solver library: the tricks each
// seat makes as declarer in each strain, and the par of the board.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "rules/shown_deal.h"

namespace boardlark::dd {

// The most deals one solver call takes with all five strains.
inline constexpr std::size_t kDealsPerBatch = 40;

// Declarers in the order of the published tables: N, S, E, W.
inline constexpr char kDeclarerLetters[] = "NSEW";
// Strains in the order of the published tables: NT, S, H, D, C.
inline constexpr const char* kStrainNames[] = {"NT", "S", "H", "D", "C"};

struct DealAnalysis {
    // tricks[declarer][strain], in the orders above.
    std::array<std::array<int, 5>, 4> tricks{};
    bool parKnown = false;     // par needs the dealer
    std::string optimumScore;  // the par side and its score: "NS 420", "EW -100"
    std::string parContract;   // "NS 4S=", "E 4SX-2"; several joined by "; "
};

// Why a deal cannot be analysed ("West holds 12 cards"); empty when it can.
std::string WhyNotAnalysable(const ShownDeal& deal);

// The cards of a deal as the solver takes them: cards[hand][suit], hands from
// North (0 North, 1 East, 2 South, 3 West), suits from spades, one bit a rank
// (bit 2 the two .. bit 14 the ace). An analysable deal gives each card once.
using SolverCards = std::array<std::array<unsigned int, 4>, 4>;
SolverCards SolverCardsOf(const ShownDeal& deal);

// The tricks of a deal as the solver gives them, tricks[solver strain][solver
// hand]: the same whoever deals and whoever is vulnerable.
using SolverTable = std::array<std::array<int, 4>, 5>;

// Solves up to kDealsPerBatch analysable deals, using every core; loads the
// solver library on the first call. The solver is called once for each group
// of strains that takes one round of the machine's cores, and betweenCalls
// (when given) is called before every call but the first: it may throw to
// stop the solving, as Cancel does. Throws BoardlarkError when the library is
// missing or the solver refuses them.
std::vector<SolverTable> SolveTables(const std::vector<SolverCards>& deals,
                                     const std::function<void()>& betweenCalls = {});

// The analysis of a deal from its solved table: the tricks turned to the
// published orders, and the par, which needs the deal's dealer and vulnerability.
DealAnalysis AnalysisOf(const SolverTable& table, const ShownDeal& deal);

// Analyses up to kDealsPerBatch analysable deals in one solver call.
std::vector<DealAnalysis> AnalyseDeals(const std::vector<const ShownDeal*>& deals);

}  // namespace boardlark::dd
