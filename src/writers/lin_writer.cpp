#include "writers/lin_writer.h"

#include <string>

#include "writers/output_kinds.h"
#include "base/errors.h"

namespace boardlark {

namespace {

// Lin dealer digit (1 South, 2 West, 3 North, 4 East) and vulnerability letter
// of the standard duplicate schedule, by board number. Negative numbers use the
// non-negative remainder, so board -1 reads like board 15.
char DealerDigitFor(int boardNumber) {
    static constexpr char kDigits[] = "2341";
    return kDigits[((boardNumber % 4) + 4) % 4];
}

char VulnerabilityLetterFor(int boardNumber) {
    static constexpr char kLetters[] = "e-nebneb-eb-nb-n";
    return kLetters[((boardNumber % 16) + 16) % 16];
}

void AppendHand(std::string& out, const ConversionState& state, int seat) {
    const auto& hand = state.Hands[static_cast<std::size_t>(seat)];
    for (std::size_t suit = 1; suit <= 4; ++suit) {
        out += kSuitLetters[suit];
        out += hand[suit];
    }
}

// All four hands, displayed South, West, North, East.
void AppendDeal(std::string& out, const ConversionState& state) {
    const int seats[] = {state.SeatAtSouth, state.SeatAtWest, state.SeatAtNorth, state.SeatAtEast};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out += ',';
        AppendHand(out, state, seats[i]);
    }
}

// Room for the fixed items, the deal (16 suit letters, 52 ranks, 3 commas)
// and the board label twice: the line is built without growing.
constexpr std::size_t kLineRoom = 128;

}  // namespace

void WriteLinBoard(const ConversionState& state, const WriterOptions& options, const WriterOutput& output,
                   AuctionCarry&) {
    const int boardNumber = StrToInt(state.BoardNo);
    std::string line;
    line.reserve(kLineRoom + 2 * state.BoardNo.size());
    if (FactsOfKind(options.outputKind).linVariant == LinVariant::kTeaching) {
        line += "qx|o";
        line += state.BoardNo;
        line += "|st||rh||ah|Board ";
        line += state.BoardNo;
        line += "|md|";
        line += DealerDigitFor(boardNumber);
        AppendDeal(line, state);
        line += "|sv|";
        line += VulnerabilityLetterFor(boardNumber);
        line += "|mb||nt|pg||";
    } else {
        line += "qx|";
        line += state.BoardNo;
        line += "|md|";
        line += DealerDigitFor(boardNumber);
        AppendDeal(line, state);
        line += "|pg||";
    }
    output.text.Line(line);
}

}  // namespace boardlark
