/*
 * Writes one board as a forum post: an optional Courier font tag, a tag line with dealer,
 * vulnerability, scoring and the holdings of the hands the output kind names, a row of seat
 * headings, the auction in the forum call style and, when asked, the play one trick a line. The
 * text gathers in a BoardBuffer and reaches the output in one hand-on, or from the buffer's
 * destructor if a step throws.
 */
#include "writers/forum_writer.h"

#include "lin/auction_play_scan.h"
#include "writers/board_buffer.h"
#include "writers/call_styles.h"
#include "writers/output_kinds.h"

namespace boardlark {

namespace {

class ForumBoardWriter {
public:
    ForumBoardWriter(const ConversionState& board, const WriterOptions& options, const ForumTag& tag,
                     AuctionCarry& carry, BoardBuffer& out)
        : state_(board), out_(out), options_(options), tag_(tag), carry_(carry), line_(board.CurrentLine.View()) {}

    void Write() {
        if (options_.courierTag) out_.Line("[FONT=Courier]");
        WriteTagLine();
        out_.EndLine();
        out_.Line("West  North East  South");
        out_.EndLine();
        // The last auction row stays open: the play or the closing font tag
        // decides how it ends.
        ScanAuction(state_, line_, carry_, out_, ForumCallStyle());
        if (options_.includePlay) WritePlay();
        if (options_.courierTag) out_.Line("[/FONT]");
        out_.EndLine();
        out_.EndLine();
    }

private:
    int InternalSeat(ShownHand position) const {
        switch (position) {
            case ShownHand::North: return state_.SeatAtNorth;
            case ShownHand::East: return state_.SeatAtEast;
            case ShownHand::South: return state_.SeatAtSouth;
            case ShownHand::West: return state_.SeatAtWest;
        }
        // Reached for no value of ShownHand listed above; it keeps every path returning a seat.
        return 0;
    }

    void WriteTagLine() {
        out_.Write(tag_.opening);
        out_.Write(state_.Dealer);
        out_.Write(",");
        out_.Write(state_.Vulnerability);
        out_.Write(",");
        out_.Write(state_.Scoring);
        // Only the first handCount entries of the tag's hands are read, in the tag's order; each
        // adds four comma-led holdings, one per suit index 1 to 4.
        for (int i = 0; i < tag_.handCount; ++i) {
            const int seat = InternalSeat(tag_.hands[static_cast<std::size_t>(i)]);
            for (int suit = 1; suit <= 4; ++suit) {
                out_.Write(",");
                out_.Write(state_.HoldingOf(seat, suit));
            }
        }
        out_.Line(tag_.closing);
    }

    void WritePlay() {
        out_.EndLine();
        out_.EndLine();
        WritePlayTrickPerLine(line_, out_);
    }

    const ConversionState& state_;
    BoardBuffer& out_;
    const WriterOptions& options_;
    const ForumTag& tag_;
    AuctionCarry& carry_;
    LineView line_;  // the board's calls and cards, read from where they start
};

}  // namespace

void WriteForumBoard(const ConversionState& board, const WriterOptions& options, const WriterOutput& output,
                     AuctionCarry& carry) {
    // The kind's facts carry the forum tag; a kind without one returns before any BoardBuffer is
    // made, so the output gets nothing for this board.
    const ForumTag* tag = FactsOfKind(options.outputKind).forumTag;
    if (tag == nullptr) return;  // not a forum kind: nothing to write
    BoardBuffer text(board, output);
    ForumBoardWriter(board, options, *tag, carry, text).Write();
    text.HandOn();
}

}  // namespace boardlark
