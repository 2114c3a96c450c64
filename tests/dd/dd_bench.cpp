// Writes a lin file of made-up deals and times the solver library on the same
// deals, called directly: one table-batch call per 40 deals, then the par of
// each deal. scripts/bench-dd.sh compares it with Boardlark's --dd conversion.
//   boardlark_dd_bench COUNT OUTPUT.lin [TABLES.txt]
// TABLES.txt gets each deal's trick table as the 20 hexadecimal digits of a
// DoubleDummyTricks tag, one deal a line, to check that both saw the same deals.
#include <dds/dll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr char kSuits[] = "SHDC";
constexpr char kRanksHighToLow[] = "AKQJT98765432";

// hands[solver hand 0 North .. 3 West][suit 0 spades .. 3 clubs] as rank letters, high first.
using Hands = std::array<std::array<std::string, 4>, 4>;

Hands Deal(std::mt19937& random) {
    std::vector<int> pack(52);
    for (int i = 0; i < 52; ++i) pack[static_cast<std::size_t>(i)] = i;
    std::shuffle(pack.begin(), pack.end(), random);
    std::array<std::vector<int>, 4> cards;
    for (int i = 0; i < 52; ++i) cards[static_cast<std::size_t>(i / 13)].push_back(pack[static_cast<std::size_t>(i)]);
    Hands hands;
    for (std::size_t hand = 0; hand < 4; ++hand) {
        std::sort(cards[hand].begin(), cards[hand].end());
        for (const int card : cards[hand]) hands[hand][static_cast<std::size_t>(card / 13)] += kRanksHighToLow[card % 13];
    }
    return hands;
}

std::string LinHand(const std::array<std::string, 4>& hand) {
    std::string text;
    for (std::size_t suit = 0; suit < 4; ++suit) text += kSuits[suit] + hand[suit];
    return text;
}

// Dealer and vulnerability of a board number, as on duplicate boards.
int DealerOfBoard(int board) { return (board - 1) % 4; }  // 0 North .. 3 West
int VulnerabilityOfBoard(int board) {                    // 0 none, 1 both, 2 NS, 3 EW
    constexpr int kCycle[16] = {0, 2, 3, 1, 2, 3, 1, 0, 3, 1, 0, 2, 1, 0, 2, 3};
    return kCycle[(board - 1) % 16];
}

std::string LinBoard(int board, const Hands& hands) {
    constexpr char kLinDealerDigit[] = {'3', '4', '1', '2'};  // lin counts 1 South, 2 West, 3 North, 4 East
    constexpr char kLinVulnerability[] = {'o', 'b', 'n', 'e'};
    return "qx|o" + std::to_string(board) + "|md|" + kLinDealerDigit[DealerOfBoard(board)] + LinHand(hands[2]) +
           "," + LinHand(hands[3]) + "," + LinHand(hands[0]) + ",|sv|" +
           kLinVulnerability[VulnerabilityOfBoard(board)] + "|mb|p|mb|p|mb|p|mb|p|pg||\r\n";
}

ddTableDeal SolverDeal(const Hands& hands) {
    const std::string ranksFromTwo = "23456789TJQKA";
    ddTableDeal deal{};
    for (std::size_t hand = 0; hand < 4; ++hand)
        for (std::size_t suit = 0; suit < 4; ++suit)
            for (const char rank : hands[hand][suit]) deal.cards[hand][suit] |= 1u << (ranksFromTwo.find(rank) + 2);
    return deal;
}

// Declarers N, S, E, W, each for NT, S, H, D, C.
std::string TableText(const ddTableResults& table) {
    constexpr int kHands[] = {0, 2, 1, 3};
    constexpr int kStrains[] = {4, 0, 1, 2, 3};
    std::string text;
    for (const int hand : kHands)
        for (const int strain : kStrains) text += "0123456789abcdef"[table.resTable[strain][hand]];
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: boardlark_dd_bench COUNT OUTPUT.lin [TABLES.txt]\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    std::mt19937 random(20261217);
    std::vector<Hands> deals;
    std::ofstream lin(argv[2], std::ios::binary);
    for (int board = 1; board <= count; ++board) {
        deals.push_back(Deal(random));
        lin << LinBoard(board, deals.back());
    }
    lin.close();

    auto input = std::make_unique<ddTableDeals>();
    auto results = std::make_unique<ddTablesRes>();
    auto unusedPar = std::make_unique<allParResults>();
    int allStrains[DDS_STRAINS] = {0, 0, 0, 0, 0};
    std::vector<std::string> tableTexts;
    const auto start = std::chrono::steady_clock::now();
    for (int first = 0; first < count; first += MAXNOOFTABLES) {
        const int size = std::min(MAXNOOFTABLES, count - first);
        input->noOfTables = size;
        for (int i = 0; i < size; ++i) input->deals[i] = SolverDeal(deals[static_cast<std::size_t>(first + i)]);
        if (CalcAllTables(input.get(), -1, allStrains, results.get(), unusedPar.get()) != RETURN_NO_FAULT) return 1;
        for (int i = 0; i < size; ++i) {
            tableTexts.push_back(TableText(results->results[i]));
            parResultsMaster par{};
            const int board = first + i + 1;
            if (DealerParBin(&results->results[i], &par, DealerOfBoard(board), VulnerabilityOfBoard(board)) !=
                RETURN_NO_FAULT)
                return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("solver alone: %.2f s for %d deals\n", seconds, count);
    if (argc == 4) {
        std::ofstream tables(argv[3], std::ios::binary);
        for (const std::string& table : tableTexts) tables << table << "\n";
    }
    return 0;
}
