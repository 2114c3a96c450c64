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
    DeepFinesseBoardWriter(ConversionState& state, const WriterOptions& options, BoardBuffer& out)
        : state_(state),
          out_(out),
          rotation_(options.ShownRotation()),
          entry_(state.CurrentResult()) {}

    void Write() {
        out_.EndLine();
        out_.EndLine();
        WriteField("Deal: ", state_.BoardNo, HandText(state_.SeatAtNorth));
        WriteContractLine();
        WriteField("OnLead: ", OpeningLeader(entry_, rotation_), HandText(state_.SeatAtSouth));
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
        ScanPlay(state_, writeCard, NoTrickClose);
        out_.EndLine();
    }

    ConversionState& state_;
    BoardBuffer& out_;
    const int rotation_;
    const std::string entry_;
};

}  // namespace

void WriteDeepFinesseBoard(ConversionState& state, const WriterOptions& options) {
    BoardBuffer board(state);
    DeepFinesseBoardWriter(state, options, board).Write();
    board.HandOn();
}

}  // namespace boardlark
