#include "writers/forum_writer.h"

#include <array>
#include <string_view>

#include "lin/auction_play_scan.h"

namespace boardlark {

namespace {

// Which hands a post shows, by displayed position.
enum class Shown { North, East, South, West };

struct ForumTag {
    std::string_view opening;
    std::array<Shown, 4> hands;
    int handCount;
    std::string_view closing;
};

// By output kind, from "Forum Post FULLHAND" on.
constexpr std::array<ForumTag, 6> kForumTags = {{
    {"[FULLHAND=", {Shown::North, Shown::West, Shown::East, Shown::South}, 4, "][/FULLHAND]"},
    {"[ONEHAND=", {Shown::South}, 1, "][/ONEHAND]"},
    {"[LEFTDUMMY=", {Shown::West, Shown::South}, 2, "][/LEFTDUMMY]"},
    {"[RIGHTDUMMY=", {Shown::East, Shown::South}, 2, "][/RIGHTDUMMY]"},
    {"[PARTNERSNS=", {Shown::North, Shown::South}, 2, "][/PARTNERSNS]"},
    {"[PARTNERSEW=", {Shown::West, Shown::East}, 2, "][/PARTNERSEW]"},
}};

const ForumTag* TagOfKind(int outputKind) {
    const int index = outputKind - kForumFullHand;
    if (index < 0 || index >= static_cast<int>(kForumTags.size())) return nullptr;
    return &kForumTags[static_cast<std::size_t>(index)];
}

class ForumBoardWriter {
public:
    ForumBoardWriter(ConversionState& state, const RunOptions& options, const ForumTag& tag)
        : state_(state), out_(*state.OutFile), options_(options), tag_(tag) {}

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
    int InternalSeat(Shown position) const {
        switch (position) {
            case Shown::North: return state_.SeatAtNorth;
            case Shown::East: return state_.SeatAtEast;
            case Shown::South: return state_.SeatAtSouth;
            case Shown::West: return state_.SeatAtWest;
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
        WritePlayTrickPerLine(state_);
    }

    ConversionState& state_;
    TextSink& out_;
    const RunOptions& options_;
    const ForumTag& tag_;
};

}  // namespace

void WriteForumBoard(ConversionState& state, const RunOptions& options) {
    const ForumTag* tag = TagOfKind(options.outputKind);
    if (tag == nullptr) return;  // not a forum kind: nothing to write
    ForumBoardWriter(state, options, *tag).Write();
}

}  // namespace boardlark
