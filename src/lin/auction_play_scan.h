#pragma once
// The shared layout of the calls and the cards that follow a deal, as the
// board reader finds them. The auction scan lays the calls out four to a row
// in seat columns; each writer only says how calls look (its CallStyle). The
// play scan hands the cards over one by one and says when a trick closes;
// each writer says what to do with them.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "lin/board_reading.h"
#include "lin/conversion_state.h"

namespace boardlark {

// What is written once the last call is laid out.
enum class AfterAuctionRule {
    TextStyle,  // column 1: a row break, else pad the open cell; then a line end
    PbnStyle,   // a line end unless the row is empty
    Nothing,
};

struct CallStyle {
    // Start column: the dealer's column (N 2, E 3, S 4, anything else 1), or a
    // fixed one. The lead-in written before the first call is chosen by that
    // column.
    bool startsInDealerColumn = true;
    int fixedStartColumn = 1;
    std::array<std::string, 5> leadInByColumn{};  // index 1..4

    // Texts for calls, each with the width it adds beyond the one character read.
    std::string doubleText;
    int doubleExtra = 0;
    std::string redoubleText;
    int redoubleExtra = 0;
    std::string passText;
    int passExtra = 0;
    std::string noTrumpText;
    int noTrumpExtra = 0;
    // Suit strains written as texts (width 1 each), in the order S, H, D, C;
    // without them a strain letter is written upper-cased.
    bool hasSuitTexts = false;
    std::array<std::string, 4> suitTexts{};

    int cellWidth = 4;
    std::string padUnit;
    std::string rowBreak;  // a line end and the lead of the next row

    AfterAuctionRule afterAuction = AfterAuctionRule::Nothing;
};

// What a writer adds to the calls while they are laid out (notes on alerted
// calls, remarks between calls). Any member may be left empty.
struct CallAnnotations {
    // At the value of each call item, before it is written: where the value
    // starts in the whole line.
    std::function<void(std::size_t valuePosition)> onCallValue;
    // True when the alert marks ("!") of the current call are left out.
    std::function<bool()> dropsAlertMarks;
    // Text written once the current call is complete, counted in its width
    // and always followed by a pad unit when the row goes on; asked again when
    // the call value ends, for a value that completed no call.
    std::function<std::string()> afterCall;
};

// What an auction layout carries from one board to the next of a unit of the
// input: whether the last character laid out was no level digit, as the first
// call of the next board may depend on it.
struct AuctionCarry {
    bool NoLevelBefore = true;
};

// Writes the lead-in, the calls and the after-auction text of a board to out,
// from the call items the board reader finds in line, which stands where the
// board's calls start. The auction is every call before the first card (see
// board_reading.h): on return line stands at its end, the first "|pc|" or the
// end of the line.
void ScanAuction(const ConversionState& board, LineView& line, AuctionCarry& carry, TextSink& out,
                 const CallStyle& style, const CallAnnotations* annotations = nullptr);

// Hands every card the board reader finds in the rest of line over, in order,
// with line standing at the card's value:
//   onCard(std::string_view card, int trickPosition): card is the two
//     characters after "pc|", upper-cased (fewer at the line end);
//     trickPosition its place 1..4 in the current trick;
//   onTrickClosed(): after the fourth card of a trick and after the last card
//     of the play.
// The callables are template parameters so that a writer's lambdas are called
// directly, once for every card of a long match. A writer that counts tricks on
// its own can pass NoTrickClose: the cards it receives are those of the plain
// card search.
template <typename OnCard, typename OnTrickClosed>
void ScanPlay(LineView& line, OnCard&& onCard, OnTrickClosed&& onTrickClosed);

inline void NoTrickClose() {}

// The play as the text and forum listings show it: each card followed by one
// space, one trick a line; written to out, any sink with Write(std::string_view)
// and EndLine().
template <typename Sink>
void WritePlayTrickPerLine(LineView& line, Sink& out);

template <typename OnCard, typename OnTrickClosed>
void ScanPlay(LineView& line, OnCard&& onCard, OnTrickClosed&& onTrickClosed) {
    constexpr std::size_t kCardKeySize = 3;  // "pc|"
    // A trick also closes with the last card: known from the last card key
    // of the line rather than by reading ahead.
    CardReader cards(line.Whole(), line.Position());
    BoardCard card;
    if (!cards.Next(card)) return;
    const std::size_t lastCardKey = FindLastCardKey(line.Whole());
    do {
        line.Drop(card.valueAt - line.Position());
        onCard(card.Text(), card.position);
        if (card.position == 4 || card.valueAt - kCardKeySize == lastCardKey) onTrickClosed();
    } while (cards.Next(card));
}

template <typename Sink>
void WritePlayTrickPerLine(LineView& line, Sink& out) {
    ScanPlay(
        line,
        [&out](std::string_view card, int) {
            char cardAndSpace[3] = {};
            for (std::size_t i = 0; i < card.size(); ++i) cardAndSpace[i] = card[i];
            cardAndSpace[card.size()] = ' ';
            out.Write(std::string_view(cardAndSpace, card.size() + 1));
        },
        [&out] { out.EndLine(); });
}

}  // namespace boardlark
