#include "writers/pbn_writer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lin/auction_play_scan.h"
#include "writers/call_styles.h"
#include "rules/contract.h"
#include "writers/board_buffer.h"
#include "writers/notes.h"

namespace boardlark {

namespace {

constexpr std::string_view kEmptySlot = "- ";

// A tag value may hold anything the lin file held; PBN readers need quotes
// and backslashes inside a value escaped. Written in runs between the
// characters that need it, with no copy of the value.
void WriteEscapedTagValue(BoardBuffer& out, std::string_view value) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' && value[i] != '"') continue;
        out.Write(value.substr(runStart, i - runStart));
        out.Write("\\");
        runStart = i;
    }
    out.Write(value.substr(runStart));
}

int SuitIndexOf(char letter) {
    switch (letter) {
        case 'S': return 1;
        case 'H': return 2;
        case 'D': return 3;
        case 'C': return 4;
        default: return 0;
    }
}

int DisplayedSeatOfLetter(std::string_view letter) {
    if (letter == "W") return kWest;
    if (letter == "N") return kNorth;
    if (letter == "E") return kEast;
    if (letter == "S") return kSouth;
    return 0;
}

std::string FirstLetter(const std::string& word) { return word.substr(0, 1); }



class PbnBoardWriter {
public:
    PbnBoardWriter(const ConversionState& board, const WriterOptions& options, AuctionCarry& carry, BoardBuffer& out)
        : state_(board),
          out_(out),
          carry_(carry),
          line_(board.CurrentLine.View()),
          entry_(board.CurrentResult()) {
        if (options.notes) notes_.emplace(line_, out_);
    }

    void Write() {
        WriteTags();
        ScanAuction(state_, line_, carry_, out_, PbnCallStyle(), notes_ ? &notes_->Annotations() : nullptr);
        if (notes_) WriteNotesAfterAuction();
        WritePlay();
        out_.Line("*");
        out_.EndLine();
    }

private:
    // The value is complete before anything of its line is written, so a
    // value that cannot be computed leaves no half-written tag behind.
    void Tag(std::string_view name, std::string_view value) {
        OpenTag(name);
        WriteEscapedTagValue(out_, value);
        CloseTag();
    }

    void OpenTag(std::string_view name) {
        out_.Write("[");
        out_.Write(name);
        out_.Write(" \"");
    }

    void CloseTag() { out_.Line("\"]"); }

    void WriteTags() {
        Tag("Event", state_.EventName);
        Tag("Site", state_.SiteName);
        Tag("Date", "");
        // Team names describe the match, so only its first game carries them.
        if (state_.FirstBoardOfTeams) {
            Tag("HomeTeam", state_.HomeTeam);
            Tag("VisitTeam", state_.VisitTeam);
        }
        Tag("Board", state_.BoardNo);
        Tag("West", state_.NameOf(state_.SeatAtWest));
        Tag("North", state_.NameOf(state_.SeatAtNorth));
        Tag("East", state_.NameOf(state_.SeatAtEast));
        Tag("South", state_.NameOf(state_.SeatAtSouth));
        Tag("Dealer", FirstLetter(state_.Dealer));
        Tag("Vulnerable", state_.Vulnerability);
        Tag("Room", state_.RoomName);
        WriteDealTag();
        Tag("Scoring", state_.Scoring);
        if (!IsPassedOut()) {
            Tag("Declarer", RotatedDeclarer(entry_, state_.Turn));
            Tag("Contract", ContractText(entry_));
            Tag("Result", TricksTaken(entry_));
        }
        const std::string score = DuplicateScore(entry_, state_.Vulnerability, state_.Turn);
        OpenTag("Score");
        out_.Write("NS ");
        WriteEscapedTagValue(out_, score);
        CloseTag();
        out_.MarkAnalysisSpot(AnalysisLayout::kPbnTags);
        if (notes_) notes_->WriteBeforeAuction(out_);
        Tag("Auction", FirstLetter(state_.Dealer));
    }

    void WriteNotesAfterAuction() {
        notes_->WriteAfterAuction(out_);
        for (const std::string& value : notes_->NoteTagValues()) Tag("Note", value);
    }

    bool IsPassedOut() const { return entry_ == "P" || entry_ == "p"; }

    // The hands from South on, clockwise, each its four holdings joined by
    // dots. Holdings are rank letters only: nothing in them needs escaping.
    void WriteDealTag() {
        OpenTag("Deal");
        out_.Write("S:");
        const int seats[] = {state_.SeatAtSouth, state_.SeatAtWest, state_.SeatAtNorth, state_.SeatAtEast};
        for (std::size_t i = 0; i < 4; ++i) {
            if (i > 0) out_.Write(" ");
            for (int suit = 1; suit <= 4; ++suit) {
                if (suit > 1) out_.Write(".");
                out_.Write(state_.HoldingOf(seats[i], suit));
            }
        }
        CloseTag();
    }

    void WritePlay() {
        const std::string leader = OpeningLeader(entry_, state_.Turn);
        Tag("Play", leader);
        // Without a known leader the columns still need a fixed first seat.
        const int leaderSeat = DisplayedSeatOfLetter(leader);
        firstColumnSeat_ = leaderSeat != 0 ? leaderSeat : kWest;
        ClearTrickRow();
        FindHolders();

        ScanPlay(
            line_, [this](std::string_view card, int) { TakeCard(card); }, [this] { WriteTrickRow(); });
    }

    void TakeCard(std::string_view card) {
        const int holder = PlaceCard(card);
        // The card's value starts where the line stands now.
        if (notes_) {
            std::vector<std::string>& kept = remarksAfterSlot_[static_cast<std::size_t>(holder)];
            for (std::string& remark : notes_->RemarksAfterCard(line_.Position()))
                kept.push_back(std::move(remark));
        }
    }

    void ClearTrickRow() {
        for (int seat = 1; seat <= 4; ++seat) StoreInRow(seat, kEmptySlot);
        for (auto& remarks : remarksAfterSlot_) remarks.clear();
    }

    void StoreInRow(int seat, std::string_view slot) {
        std::array<char, 3>& stored = trickRow_[static_cast<std::size_t>(seat)];
        stored[0] = slot[0];
        stored[1] = slot[1];
        stored[2] = ' ';
    }

    // The slot of a seat's column and the space after it.
    std::string_view RowSlotAndSpace(int seat) const {
        const std::array<char, 3>& stored = trickRow_[static_cast<std::size_t>(seat)];
        return std::string_view(stored.data(), stored.size());
    }

    // A card is shown in the column of the hand that was dealt it; a card
    // written without its suit letter belongs to the suit of the last card
    // of the board that named one.
    // Returns the seat whose column shows the card, 0 when it is not stored.
    int PlaceCard(std::string_view card) {
        const int namedSuit = card.empty() ? 0 : SuitIndexOf(card[0]);
        if (namedSuit != 0) suitOfLastCard_ = namedSuit;
        if (suitOfLastCard_ == 0 || card.size() < 2) return 0;
        const int holder = DisplayedHolder(suitOfLastCard_, card[1]);
        if (holder != 0) StoreInRow(holder, card);
        return holder;
    }

    int DisplayedHolder(int suit, char rank) const {
        return holderOfCard_[static_cast<std::size_t>(suit)][static_cast<unsigned char>(rank)];
    }

    // The displayed seat that holds each card, read once from the holdings
    // rather than searched for every card played; a card found in two hands
    // goes to the first in the order North, East, West, South.
    void FindHolders() {
        const std::pair<int, int> searchOrder[] = {{kNorth, state_.SeatAtNorth},
                                                   {kEast, state_.SeatAtEast},
                                                   {kWest, state_.SeatAtWest},
                                                   {kSouth, state_.SeatAtSouth}};
        for (int suit = 1; suit <= 4; ++suit) {
            auto& holders = holderOfCard_[static_cast<std::size_t>(suit)];
            for (const auto& [displayed, internal] : searchOrder) {
                for (const char rank : state_.HoldingOf(internal, suit)) {
                    std::uint8_t& holder = holders[static_cast<unsigned char>(rank)];
                    if (holder == 0) holder = static_cast<std::uint8_t>(displayed);
                }
            }
        }
    }

    // Columns always run clockwise from the opening leader, whoever led the trick.
    // Remarks follow the card they were written after, in its column; those
    // after a card that no hand holds close the row.
    void WriteTrickRow() {
        int seat = firstColumnSeat_;
        bool lineEnded = false;
        for (int column = 0; column < 4; ++column) {
            out_.Write(RowSlotAndSpace(seat));
            lineEnded = WriteRemarks(remarksAfterSlot_[static_cast<std::size_t>(seat)], false);
            seat = seat == kSouth ? kWest : seat + 1;
        }
        lineEnded = WriteRemarks(remarksAfterSlot_[0], lineEnded);
        if (!lineEnded) out_.EndLine();
        ClearTrickRow();
    }

    // Returns whether the line has ended after the remarks.
    bool WriteRemarks(const std::vector<std::string>& remarks, bool lineEnded) {
        for (const std::string& remark : remarks) lineEnded = WriteInlinePbnComment(out_, remark);
        return lineEnded;
    }

    const ConversionState& state_;
    BoardBuffer& out_;
    AuctionCarry& carry_;
    LineView line_;  // the board's calls and cards, read from where they start
    const std::string entry_;
    int firstColumnSeat_ = kWest;
    int suitOfLastCard_ = 0;
    std::optional<PbnNotes> notes_;
    // holderOfCard_[suit][rank letter]: the displayed seat holding the card, 0 for none.
    std::array<std::array<std::uint8_t, 256>, 5> holderOfCard_{};
    // The trick row being filled: two characters and a space for each displayed seat 1..4.
    std::array<std::array<char, 3>, 5> trickRow_{};
    // Remarks after the card in each seat's column of the trick row (0: after the row).
    std::array<std::vector<std::string>, 5> remarksAfterSlot_;
};

}  // namespace

void WritePbnBoard(const ConversionState& board, const WriterOptions& options, const WriterOutput& output,
                   AuctionCarry& carry) {
    BoardBuffer text(board, output);
    PbnBoardWriter(board, options, carry, text).Write();
    text.HandOn();
}

}  // namespace boardlark
