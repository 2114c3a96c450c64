#include "writers/deep_finesse_writer.h"

#include <string>
#include <string_view>

#include "lin/auction_play_scan.h"
#include "writers/board_buffer.h"
#include "rules/contract.h"

namespace boardlark {

namespace {

constexpr std::string_view kBetweenFields = "   ";
// West's hand is followed by its own two spaces and then the gap to East.
constexpr std::string_view kWestTail = "  ";
constexpr std::string_view kGapToEast = "     ";
constexpr std::string_view kEastTail = "  ";

class DeepFinesseBoardWriter {
public:
    DeepFinesseBoardWriter(const ConversionState& board, BoardBuffer& out)
        : state_(board),
          out_(out),
          line_(board.CurrentLine.View()),
          entry_(board.CurrentResult()) {}

    void Write() {
        out_.EndLine();
        out_.EndLine();
        WriteField("Deal: ", state_.BoardNo, HandText(state_.SeatAtNorth));
        WriteContractLine();
        WriteField("OnLead: ", OpeningLeader(entry_, state_.Turn), HandText(state_.SeatAtSouth));
        WritePlayedCards();
    }

private:
    std::string HandText(int seat) const { return state_.HandText(seat, " "); }

    void WriteField(std::string_view label, std::string_view value, std::string_view hand) {
        out_.Write(label);
        out_.Write(value);
        out_.Write(kBetweenFields);
        out_.Line(hand);
    }

    void WriteContractLine() {
        out_.Write("Contract: ");
        out_.Write(ContractText(entry_));
        out_.Write(kBetweenFields);
        out_.Write(HandText(state_.SeatAtWest));
        out_.Write(kWestTail);
        out_.Write(kGapToEast);
        out_.Write(HandText(state_.SeatAtEast));
        out_.Line(kEastTail);
    }

    // The analyser reads the cards in play order; an extra space marks the
    // end of each full trick, counted here rather than by the scan so that
    // the grouping depends only on the number of cards.
    void WritePlayedCards() {
        out_.Write("Lead: ");
        int cardCount = 1;
        const auto writeCard = [this, &cardCount](std::string_view card, int) {
            cardCount = cardCount == 4 ? 1 : cardCount + 1;
            out_.Write(card);
            out_.Write(cardCount == 1 ? "  " : " ");
        };
        ScanPlay(line_, writeCard, NoTrickClose);
        out_.EndLine();
    }

    const ConversionState& state_;
    BoardBuffer& out_;
    LineView line_;  // the board's calls and cards, read from where they start
    const std::string entry_;
};

}  // namespace

void WriteDeepFinesseBoard(const ConversionState& board, const WriterOptions&, const WriterOutput& output,
                           AuctionCarry&) {
    BoardBuffer text(board, output);
    DeepFinesseBoardWriter(board, text).Write();
    text.HandOn();
}

}  // namespace boardlark
