#include "rules/tricks.h"

#include <string_view>

namespace boardlark {

namespace {

constexpr std::string_view kRankOrder = "23456789TJQKA";

// A suit letter and a rank letter; a card read near the end of the play may be shorter.
std::string_view SuitOf(std::string_view card) { return card.substr(0, 1); }

int RankValue(std::string_view card) {
    if (card.size() < 2) return 0;
    const std::size_t at = kRankOrder.find(card[1]);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

std::string_view TrickWinner(std::string_view a, std::string_view b, char trump) {
    if (SuitOf(a) == SuitOf(b)) return RankValue(b) > RankValue(a) ? b : a;
    return SuitOf(b) == std::string_view(&trump, 1) ? b : a;
}

}  // namespace boardlark
