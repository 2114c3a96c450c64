/*
 * Writes one board as plain text: a hand diagram with North above, West and East side by side and
 * South below, then the auction grid, alerts, the optional play between two separator lines, and
 * commentary. Write runs the steps in output order on one BoardBuffer, which WriteTextBoard hands
 * on once the board is complete. The "Brd" label and the "---" separators are the lines
 * TextPlayMerge keys on when it moves the play beside the diagram.
 */
#include "writers/text_writer.h"

#include <string>
#include <string_view>

#include "lin/auction_play_scan.h"
#include "writers/call_styles.h"
#include "writers/board_buffer.h"
#include "writers/notes.h"

namespace boardlark {

namespace {

constexpr int kLabelColumnWidth = 9;  // board label, dealer, vulnerability; North and South indent
constexpr int kWestColumnWidth = 17;  // West's field, so that East starts at character 18
constexpr std::string_view kSeparator = "--------";

// text followed by spaces up to width (none when it is already that long).
void WriteField(BoardBuffer& out, std::string_view text, int width) {
    out.Write(text);
    out.Spaces(width - static_cast<int>(text.size()));
}

class TextBoardWriter {
public:
    TextBoardWriter(const ConversionState& board, const WriterOptions& options, AuctionCarry& carry, BoardBuffer& out)
        : state_(board), out_(out), options_(options), carry_(carry), line_(board.CurrentLine.View()) {}

    void Write() {
        WriteNorth();
        WriteWestAndEast();
        WriteSouth();
        // The double-dummy grid, when there is one, goes here, between the diagram and the auction
        // heading.
        out_.MarkAnalysisSpot(AnalysisLayout::kTextGrid);
        out_.EndLine();
        out_.Line(" W   N   E   S");
        out_.Line("================");
        // Built from the whole line before ScanAuction moves line_ on; with notes off, the empty
        // view gives no alerts and no commentary.
        const BoardNotes notes(options_.notes ? line_.Whole() : std::string_view());
        ScanAuction(state_, line_, carry_, out_, TextCallStyle());
        WriteTextAlerts(out_, notes);
        out_.Line(kSeparator);
        // Without play the blank line and both separators are still written, so every board keeps
        // the same layout.
        if (options_.includePlay) WritePlayTrickPerLine(line_, out_);
        out_.EndLine();
        out_.Line(kSeparator);
        out_.EndLine();
        WriteTextCommentary(out_, notes);
    }

private:
    const std::string& Holding(int seat, int suit) const { return state_.HoldingOf(seat, suit); }

    void WriteNorth() {
        const int north = state_.SeatAtNorth;
        out_.Write("Brd ");
        // "Brd " and a five-wide field make nine characters, the same column as the dealer and
        // vulnerability fields: "Brd 1    K843".
        WriteField(out_, state_.BoardNo, 5);
        out_.Line(Holding(north, 1));
        WriteField(out_, state_.Dealer, kLabelColumnWidth);
        out_.Line(Holding(north, 2));
        WriteField(out_, state_.Vulnerability, kLabelColumnWidth);
        out_.Line(Holding(north, 3));
        // North's clubs and name have no label beside them, so they are indented to the holding
        // column.
        WriteIndented(Holding(north, 4));
        WriteIndented(state_.NameOf(north));
    }

    void WriteWestAndEast() {
        for (int suit = 1; suit <= 4; ++suit) {
            WriteField(out_, Holding(state_.SeatAtWest, suit), kWestColumnWidth);
            out_.Line(Holding(state_.SeatAtEast, suit));
        }
        WriteField(out_, state_.NameOf(state_.SeatAtWest), kWestColumnWidth);
        out_.Line(state_.NameOf(state_.SeatAtEast));
    }

    void WriteSouth() {
        for (int suit = 1; suit <= 4; ++suit) WriteIndented(Holding(state_.SeatAtSouth, suit));
        WriteIndented(state_.NameOf(state_.SeatAtSouth));
    }

    void WriteIndented(std::string_view text) {
        out_.Spaces(kLabelColumnWidth);
        out_.Line(text);
    }


    const ConversionState& state_;
    BoardBuffer& out_;
    const WriterOptions& options_;
    AuctionCarry& carry_;
    LineView line_;  // the board's calls and cards, read from where they start
};

}  // namespace

void WriteTextBoard(const ConversionState& board, const WriterOptions& options, const WriterOutput& output,
                    AuctionCarry& carry) {
    BoardBuffer text(board, output);
    TextBoardWriter(board, options, carry, text).Write();
    text.HandOn();
}

}  // namespace boardlark
