#include "writers/forum_writer.h"

#include "lin/auction_play_scan.h"
#include "writers/board_buffer.h"
#include "writers/call_styles.h"
#include "writers/output_kinds.h"

namespace boardlark {

namespace {

class ForumBoardWriter {
public:
    ForumBoardWriter(ConversionState& state, const WriterOptions& options, const ForumTag& tag, BoardBuffer& out)
        : state_(state), out_(out), options_(options), tag_(tag) {}

    void Write() {
        if (options_.courierTag) out_.Line("[FONT=Courier]");
        WriteTagLine();
        out_.EndLine();
        out_.Line("West  North East  South");
        out_.EndLine();
        // The last auction row stays open: the play or the closing font tag
        // decides how it ends.
        ScanAuction(state_, ForumCallStyle());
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
        return 0;
    }

    void WriteTagLine() {
        out_.Write(tag_.opening);
        out_.Write(state_.Dealer);
        out_.Write(",");
        out_.Write(state_.Vulnerability);
        out_.Write(",");
        out_.Write(state_.Scoring);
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
        WritePlayTrickPerLine(state_, out_);
    }

    ConversionState& state_;
    BoardBuffer& out_;
    const WriterOptions& options_;
    const ForumTag& tag_;
};

}  // namespace

void WriteForumBoard(ConversionState& state, const WriterOptions& options) {
    const ForumTag* tag = FactsOfKind(options.outputKind).forumTag;
    if (tag == nullptr) return;  // not a forum kind: nothing to write
    BoardBuffer board(state);
    ForumBoardWriter(state, options, *tag, board).Write();
    board.HandOn();
}

}  // namespace boardlark
