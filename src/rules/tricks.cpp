#include "rules/tricks.h"

#include <algorithm>
#include <string_view>

namespace boardlark {

namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::string_view kRankOrder = "23456789TJQKA";

void DropLeft(std::string_view& text, std::size_t n) { text.remove_prefix(std::min(n, text.size())); }

// A suit letter and a rank letter; a card read near the end of the play may be shorter.
std::string_view SuitOf(std::string_view card) { return card.substr(0, 1); }

int RankValue(std::string_view card) {
    if (card.size() < 2) return 0;
    const std::size_t at = kRankOrder.find(card[1]);
    return at == kNone ? 0 : static_cast<int>(at) + 1;
}

// Reads the trick at the start of playText (which begins with "pc|"): the four
// cards sit at fixed distances, one card and the next key apart. Flips the side
// flag when the side not on lead wins. On return playText begins with the fourth
// card. Returns false, leaving the flag alone, when the play ends before a
// whole fourth card: such a trick was never finished and is not counted.
bool PlayTrick(std::string_view& playText, char trump, bool& otherSideOnLead) {
    constexpr std::size_t kCardAndNextKey = 6;  // 'D3|pc|'
    DropLeft(playText, 3);
    const std::string_view card1 = playText.substr(0, 2);
    DropLeft(playText, kCardAndNextKey);
    const std::string_view card2 = playText.substr(0, 2);
    DropLeft(playText, kCardAndNextKey);
    const std::string_view card3 = playText.substr(0, 2);
    DropLeft(playText, kCardAndNextKey);
    const std::string_view card4 = playText.substr(0, 2);
    if (card4.size() < 2) return false;

    const std::string_view winner =
        TrickWinner(TrickWinner(TrickWinner(card1, card2, trump), card3, trump), card4, trump);
    // Compared as texts, card 2 and card 4 first: when a trick repeats a card
    // text, a winner equal to one of them goes to the side not on lead.
    if (winner == card2 || winner == card4) otherSideOnLead = !otherSideOnLead;
    return true;
}

}  // namespace

std::string_view TrickWinner(std::string_view a, std::string_view b, char trump) {
    if (SuitOf(a) == SuitOf(b)) return RankValue(b) > RankValue(a) ? b : a;
    return SuitOf(b) == std::string_view(&trump, 1) ? b : a;
}

int CountDeclarerTricks(std::string_view playText, char trump) {
    int count = 0;
    bool otherSideOnLead = false;
    // Stepping one character at a time until the text begins with "pc|" is the
    // same as going to the next "pc|": page marks and alerts between tricks
    // are passed over.
    for (std::size_t at = playText.find("pc|"); at != kNone;) {
        std::string_view trick = playText.substr(at);
        const bool finished = PlayTrick(trick, trump, otherSideOnLead);
        if (finished && otherSideOnLead) ++count;
        const std::size_t fourthCard = playText.size() - trick.size();
        at = playText.find("pc|", fourthCard + 1);
    }
    return count;
}

}  // namespace boardlark
