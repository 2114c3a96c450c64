#include "dd/double_dummy.h"


#include <algorithm>
#include <memory>
#include <string_view>
#include <thread>

#include "base/errors.h"
#include "dd/solver_library.h"
#include "lin/conversion_state.h"

namespace boardlark::dd {

namespace {

static_assert(kDealsPerBatch == MAXNOOFTABLES, "one batch is one solver call");

// The solver counts hands from North (0 North, 1 East, 2 South, 3 West) and
// strains from spades (0 spades .. 3 clubs, 4 no trump).
constexpr int kSolverHandOfSeat[] = {0, 3, 0, 1, 2};       // by displayed seat 1 West .. 4 South
constexpr int kSolverHandOfDeclarer[] = {0, 2, 1, 3};      // by declarer N, S, E, W
constexpr int kSolverStrainOfStrain[] = {4, 0, 1, 2, 3};   // by strain NT, S, H, D, C

int RankBit(char rank) {
    constexpr std::string_view kRanksFromTwo = "23456789TJQKA";
    const std::size_t at = kRanksFromTwo.find(rank);
    return at == std::string_view::npos ? 0 : 1 << (at + 2);
}

ddTableDeal SolverDeal(const SolverCards& cards) {
    ddTableDeal table{};
    for (std::size_t hand = 0; hand < 4; ++hand)
        for (std::size_t suit = 0; suit < 4; ++suit) table.cards[hand][suit] = cards[hand][suit];
    return table;
}

int SolverDealer(const std::string& dealer) {
    if (dealer == "North") return 0;
    if (dealer == "East") return 1;
    if (dealer == "South") return 2;
    if (dealer == "West") return 3;
    return -1;
}

// 0 none, 1 both, 2 NS, 3 EW; an unknown vulnerability counts as none.
int SolverVulnerability(const std::string& vulnerability) {
    if (vulnerability == "All") return 1;
    if (vulnerability == "NS") return 2;
    if (vulnerability == "EW") return 3;
    return 0;
}

[[noreturn]] void ThrowSolverError(int code) {
    char text[80] = {};
    LoadedSolverLibrary().errorMessage(code, text);
    throw BoardlarkError(std::string("The double-dummy solver failed: ") + text);
}

constexpr const char* kParSeats[] = {"N", "E", "S", "W", "NS", "EW"};
constexpr char kParStrainLetters[] = "NSHDC";

// Bids in auction order: 1C lowest, 7NT highest (the solver's strains run NT, S, H, D, C).
int BidRank(const contractType& contract) {
    const int strainRank = contract.denom == 0 ? 4 : 4 - contract.denom;
    return contract.level * 5 + strainRank;
}

bool IsNorthSouth(int parSeats) { return parSeats == 0 || parSeats == 2 || parSeats == 4; }

// "NS 4S=", "EW 3N+1", "NS 4SX-3": a sacrifice is always doubled.
std::string ParContractText(const contractType& contract) {
    std::string text = kParSeats[contract.seats];
    text += ' ';
    text += std::to_string(contract.level);
    text += kParStrainLetters[contract.denom];
    if (contract.underTricks > 0) text += "X-" + std::to_string(contract.underTricks);
    else if (contract.overTricks > 0) text += "+" + std::to_string(contract.overTricks);
    else text += '=';
    return text;
}

void AddPar(const SolverTable& table, const std::string& dealer, const std::string& vulnerability,
            DealAnalysis& analysis) {
    const int solverDealer = SolverDealer(dealer);
    if (solverDealer < 0) return;
    ddTableResults input{};
    for (std::size_t strain = 0; strain < 5; ++strain)
        for (std::size_t hand = 0; hand < 4; ++hand) input.resTable[strain][hand] = table[strain][hand];
    parResultsMaster par{};
    const int status =
        LoadedSolverLibrary().dealerParBin(&input, &par, solverDealer, SolverVulnerability(vulnerability));
    if (status != RETURN_NO_FAULT) ThrowSolverError(status);
    analysis.parKnown = true;
    if (par.number <= 0) {  // every contract goes down: the board is passed out
        analysis.optimumScore = "NS 0";
        analysis.parContract = "Pass";
        return;
    }
    const bool northSouth = IsNorthSouth(par.contracts[0].seats);
    analysis.optimumScore = (northSouth ? "NS " : "EW ") + std::to_string(northSouth ? par.score : -par.score);
    // Hand records list equal par contracts from the lowest bid up.
    std::vector<contractType> contracts(par.contracts, par.contracts + std::min(par.number, 10));
    std::stable_sort(contracts.begin(), contracts.end(), [](const contractType& a, const contractType& b) {
        return BidRank(a) < BidRank(b);
    });
    for (const contractType& contract : contracts) {
        if (!analysis.parContract.empty()) analysis.parContract += "; ";
        analysis.parContract += ParContractText(contract);
    }
}

}  // namespace

std::string WhyNotAnalysable(const ShownDeal& deal) {
    if (deal.cardsNamed == 0) return "the deal is empty";
    if (!deal.repeatedCard.empty()) return deal.repeatedCard + " is dealt twice";
    std::string reason;
    for (const int seat : {kNorth, kEast, kSouth, kWest}) {
        std::size_t cards = 0;
        for (int suit = 1; suit <= 4; ++suit)
            cards += deal.holdings[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)].size();
        if (cards == 13) continue;
        if (!reason.empty()) reason += ", ";
        reason += std::string(kSeatWords[seat]) + " holds " + std::to_string(cards) + (cards == 1 ? " card" : " cards");
    }
    return reason;
}

SolverCards SolverCardsOf(const ShownDeal& deal) {
    SolverCards cards{};
    for (int seat = kWest; seat <= kSouth; ++seat) {
        for (int suit = 1; suit <= 4; ++suit) {
            unsigned int& bits = cards[static_cast<std::size_t>(kSolverHandOfSeat[seat])][static_cast<std::size_t>(suit - 1)];
            for (const char rank : deal.holdings[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)])
                bits |= static_cast<unsigned int>(RankBit(rank));
        }
    }
    return cards;
}

namespace {

// Strains one solver call takes: each strain of a deal runs on one of the
// solver's threads, so a call of as many strains as there are cores takes one
// round of them, and a run can stop after any round.
int StrainsPerCall() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, static_cast<unsigned>(DDS_STRAINS)));
}

}  // namespace

std::vector<SolverTable> SolveTables(const std::vector<SolverCards>& deals, const std::function<void()>& betweenCalls) {
    if (deals.empty()) return {};
    if (deals.size() > kDealsPerBatch) throw BoardlarkError("Too many deals for one double-dummy batch");
    const SolverLibrary& solver = LoadedSolverLibrary();
    // The solver's tables are large: keep them off the stack.
    auto input = std::make_unique<ddTableDeals>();
    auto results = std::make_unique<ddTablesRes>();
    auto unusedPar = std::make_unique<allParResults>();
    input->noOfTables = static_cast<int>(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i) input->deals[i] = SolverDeal(deals[i]);

    std::vector<SolverTable> tables(deals.size());
    const int strainsPerCall = StrainsPerCall();
    for (int firstStrain = 0; firstStrain < DDS_STRAINS; firstStrain += strainsPerCall) {
        if (firstStrain > 0 && betweenCalls) betweenCalls();
        // The filter leaves out (1) every strain but this call's.
        int strainFilter[DDS_STRAINS] = {1, 1, 1, 1, 1};
        const int endStrain = std::min(firstStrain + strainsPerCall, DDS_STRAINS);
        for (int strain = firstStrain; strain < endStrain; ++strain) strainFilter[strain] = 0;
        const int status = solver.calcAllTables(input.get(), -1, strainFilter, results.get(), unusedPar.get());
        if (status != RETURN_NO_FAULT) ThrowSolverError(status);
        for (std::size_t i = 0; i < deals.size(); ++i)
            for (int strain = firstStrain; strain < endStrain; ++strain)
                for (std::size_t hand = 0; hand < 4; ++hand)
                    tables[i][static_cast<std::size_t>(strain)][hand] =
                        results->results[i].resTable[strain][hand];
    }
    return tables;
}

DealAnalysis AnalysisOf(const SolverTable& table, const ShownDeal& deal) {
    DealAnalysis analysis;
    for (std::size_t declarer = 0; declarer < 4; ++declarer)
        for (std::size_t strain = 0; strain < 5; ++strain)
            analysis.tricks[declarer][strain] =
                table[static_cast<std::size_t>(kSolverStrainOfStrain[strain])]
                     [static_cast<std::size_t>(kSolverHandOfDeclarer[declarer])];
    AddPar(table, deal.dealer, deal.vulnerability, analysis);
    return analysis;
}

std::vector<DealAnalysis> AnalyseDeals(const std::vector<const ShownDeal*>& deals) {
    std::vector<SolverCards> cards;
    cards.reserve(deals.size());
    for (const ShownDeal* deal : deals) cards.push_back(SolverCardsOf(*deal));
    const std::vector<SolverTable> tables = SolveTables(cards);
    std::vector<DealAnalysis> analyses;
    analyses.reserve(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i) analyses.push_back(AnalysisOf(tables[i], *deals[i]));
    return analyses;
}

}  // namespace boardlark::dd
