/*
 * Writes a whole run as one JSON document: JsonKindWriter opens it with the event facts on the
 * first board, joins later boards with commas, and at End closes the boards array, adding an error
 * member when the run failed. Each board goes through a JsonBoardWriter into a BoardBuffer, member
 * by member in a fixed order. WriteAuction must run before WritePlay and WriteClaim, as it records
 * where they start reading, and every call and card passes through PassItem so WriteRemarks knows
 * what each remark follows.
 */
#include "writers/json_writer.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "base/errors.h"
#include "lin/board_reading.h"
#include "lin/worked_result.h"
#include "rules/contract.h"
#include "writers/analysis_slot.h"
#include "writers/board_buffer.h"
#include "writers/json_text.h"
#include "writers/notes.h"

namespace boardlark {

namespace {

// Indexed by internal seat 1 to 4; the empty name at 0 is never written, since SeatOrNull writes
// null for seat 0.
constexpr std::string_view kSeatNames[] = {"", "W", "N", "E", "S"};
// The seats in the order the document lists them.
constexpr int kSeatsInOrder[] = {kNorth, kEast, kSouth, kWest};
// The lin dealer digit 1 South, 2 West, 3 North, 4 East as an internal seat.
constexpr int kSeatOfDealerDigit[] = {0, kSouth, kWest, kNorth, kEast};

// Example: digit 2 gives kWest; 0, 5 or any other digit gives 0, which is written as null.
int SeatOfDealerDigit(int digit) { return digit >= 1 && digit <= 4 ? kSeatOfDealerDigit[digit] : 0; }

int SuitIndexOf(char letter) {
    // The search starts at 1 so index 0 of the letter table never matches; a letter not found
    // gives 0, which HolderOf reads as no card.
    const std::size_t at = std::string_view(kSuitLetters).find(letter, 1);
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

int RankIndexOf(char letter) {
    const std::size_t at = std::string_view(kRankLetters).find(letter, 1);
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

template <typename Sink>
void WriteKey(Sink& out, std::string_view key) {
    out.Write(",\"");
    out.Write(key);
    out.Write("\":");
}

template <typename Sink>
void WriteOpening(Sink& out, const ConversionState& state) {
    // The document opens with its format and version, then the event object, then the boards array
    // left open for the boards that follow.
    out.Write("{\"format\":\"boardlark-json\",\"version\":");
    out.Write(std::to_string(kJsonDocumentVersion));
    out.Write(",\"event\":{\"name\":");
    WriteJsonString(out, state.EventName);
    WriteKey(out, "site");
    WriteJsonString(out, state.SiteName);
    WriteKey(out, "teams");
    if (state.TeamsPresent) {
        out.Write("{\"home\":");
        WriteJsonString(out, state.HomeTeam);
        WriteKey(out, "visiting");
        WriteJsonString(out, state.VisitTeam);
        out.Write("}");
    } else {
        out.Write("null");
    }
    WriteKey(out, "scoring");
    WriteJsonString(out, state.Scoring);
    out.Write("},\"boards\":[\n");
}

class JsonBoardWriter {
public:
    // boardStart_ is clamped to the line's length so the call reader never starts past its end;
    // entry_ is the board's result text, read by Trumps and WriteResult.
    JsonBoardWriter(const ConversionState& state, BoardBuffer& out)
        : state_(state),
          out_(out),
          line_(state.CurrentLine.Whole()),
          boardStart_(std::min(state.BoardTextStart, line_.size())),
          entry_(state.CurrentResult()),
          notes_(line_) {}

    void Write() {
        out_.Write("{\"label\":");
        WriteJsonString(out_, state_.BoardNo);
        Key("room");
        WriteJsonString(out_, state_.RoomName);
        Key("dealer");
        TextOrNull(std::string_view(state_.Dealer).substr(0, 1));
        Key("vulnerability");
        TextOrNull(state_.Vulnerability);
        WritePlayers();
        WriteHands();
        WriteAuction();
        WritePlay();
        WriteClaim();
        WriteRemarks();
        WriteResult();
        // Placed after the result and before the closing brace, so an analysis member added there
        // lands at the end of the board's object.
        out_.MarkAnalysisSpot(AnalysisLayout::kJsonMember);
        out_.Write("}");
    }

private:
    void Key(std::string_view key) { WriteKey(out_, key); }
    void Null() { out_.Write("null"); }
    void Number(int value) { out_.Write(std::to_string(value)); }
    void Bool(bool value) { out_.Write(value ? "true" : "false"); }
    void TextOrNull(std::string_view text) {
        if (text.empty()) Null();
        else WriteJsonString(out_, text);
    }
    void SeatOrNull(int seat) {
        // Seat 0 gives null; seats 1 to 4 give their one-letter names.
        if (seat == 0) return Null();
        out_.Write("\"");
        out_.Write(kSeatNames[seat]);
        out_.Write("\"");
    }

    void WritePlayers() {
        Key("players");
        char separator = '{';
        for (const int seat : kSeatsInOrder) {
            MemberName(separator, kSeatNames[seat]);
            WriteJsonString(out_, state_.NameOf(seat));
        }
        out_.Write("}");
    }

    void WriteHands() {
        Key("hands");
        char separator = '{';
        for (const int seat : kSeatsInOrder) {
            MemberName(separator, kSeatNames[seat]);
            char suitSeparator = '{';
            for (int suit = 1; suit <= 4; ++suit) {
                MemberName(suitSeparator, std::string_view(&kSuitLetters[suit], 1));
                // Rank letters only: nothing in a holding needs escaping.
                out_.Write("\"");
                out_.Write(state_.HoldingOf(seat, suit));
                out_.Write("\"");
            }
            out_.Write("}");
        }
        out_.Write("}");
    }

    // Writes the separator ('{' before the first member, then ',') and the
    // member's name.
    void MemberName(char& separator, std::string_view name) {
        out_.Write(std::string_view(&separator, 1));
        separator = ',';
        out_.Write("\"");
        out_.Write(name);
        out_.Write("\":");
    }

    void WriteAuction() {
        Key("auction");
        out_.Write("[");
        // The reader gives each call's seat as a lin dealer digit, which WriteCall turns into an
        // internal seat through SeatOfDealerDigit.
        CallReader calls(line_, boardStart_, state_.DealerDigit);
        BoardCall call;
        for (int number = 1; calls.Next(call); ++number) {
            if (number > 1) out_.Write(",");
            // Each call passes its position first, so remarks standing before it are given to the
            // item before.
            PassItem(call.valueAt, "\"call\"", number);
            WriteCall(call, call.valueAt);
        }
        // Recorded for WritePlay, which reads cards from auctionEnd_, and WriteClaim, which
        // searches from afterLastCall_; both must run after this.
        afterLastCall_ = calls.AfterLastCall();
        auctionEnd_ = calls.AuctionEnd();
        out_.Write("]");
    }

    void WriteCall(const BoardCall& call, std::size_t at) {
        const AlertNote* alert = notes_.AlertOfCallAt(at);
        out_.Write("{\"seat\":");
        SeatOrNull(SeatOfDealerDigit(call.seat));
        Key("call");
        out_.Write("\"");
        out_.Write(CallName(call));
        out_.Write("\"");
        Key("written");
        WriteJsonString(out_, call.value);
        Key("alerted");
        // A call counts as alerted when a note explains it or its written text carries '!', even
        // when no explanation exists.
        Bool(alert != nullptr || call.value.find('!') != std::string_view::npos);
        Key("explanation");
        if (alert != nullptr) WriteJsonString(out_, alert->explanation);
        else Null();
        out_.Write("}");
    }

    static std::string CallName(const BoardCall& call) {
        switch (call.kind) {
            case CallKind::Pass: return "Pass";
            case CallKind::Double: return "X";
            case CallKind::Redouble: return "XX";
            case CallKind::Bid: break;
        }
        // Example: level 3 with strain 'N' gives 3NT; with strain 'H' it gives 3H.
        std::string name(1, static_cast<char>('0' + call.level));
        name += call.strain == 'N' ? std::string_view("NT") : std::string_view(&call.strain, 1);
        return name;
    }

    void WritePlay() {
        Key("play");
        out_.Write("[");
        CardReader cards(line_, auctionEnd_);
        BoardCard card;
        std::array<BoardCard, 4> trick;
        std::size_t held = 0;
        for (int number = 1; cards.Next(card); ++number) {
            PassItem(card.valueAt, "\"card\"", number);
            // A card at position 1 starts a new trick, so the cards held so far go out as one
            // trick; a trick cut short is written with fewer than four cards.
            if (card.position == 1 && held > 0) {
                WriteTrick(trick, held);
                held = 0;
            }
            trick[held++] = card;
        }
        if (held > 0) WriteTrick(trick, held);
        out_.Write("]");
    }

    // The internal seat dealt the card; 0 when it is no card of the deal.
    int HolderOf(const BoardCard& card) const {
        // letters[0] is read as the suit and letters[1] as the rank, and the pair indexes
        // CardOwner; text of fewer than two letters is no card.
        if (card.length < 2) return 0;
        const int suit = SuitIndexOf(card.letters[0]);
        const int rank = RankIndexOf(card.letters[1]);
        if (suit == 0 || rank == 0) return 0;
        return state_.CardOwner[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)];
    }

    void WriteTrick(const std::array<BoardCard, 4>& trick, std::size_t held) {
        // The comma depends on wroteTrick_ rather than on the card number, since a trick is
        // written only when the next one begins or the play ends.
        out_.Write(wroteTrick_ ? ",{\"cards\":[" : "{\"cards\":[");
        wroteTrick_ = true;
        for (std::size_t i = 0; i < held; ++i) {
            out_.Write(i == 0 ? "{\"seat\":" : ",{\"seat\":");
            SeatOrNull(HolderOf(trick[i]));
            Key("card");
            WriteJsonString(out_, trick[i].Text());
            out_.Write("}");
        }
        out_.Write("]");
        Key("winner");
        // Only a trick of four cards gets a winner; a shorter one writes null.
        SeatOrNull(held == 4 ? WinnerOf(trick) : 0);
        out_.Write("}");
    }

    // The contract's strain letter ('N' for no trump); '?' when the board has
    // no contract to tell.
    char Trumps() const {
        // An entry of fewer than four characters gives '?'; otherwise its second character,
        // upper-cased, is taken as the strain.
        if (entry_.size() < 4) return '?';
        return UpperAscii(entry_[1]);
    }

    // The seat that won a full trick; 0 when the trumps are not known or a
    // card is not in the deal.
    int WinnerOf(const std::array<BoardCard, 4>& trick) const {
        const char trumps = Trumps();
        if (trumps == '?') return 0;
        for (const BoardCard& card : trick)
            if (HolderOf(card) == 0) return 0;
        // WinningCard gives the index within the trick of the winning card, and its holder is the
        // winner.
        return HolderOf(trick[static_cast<std::size_t>(WinningCard(trick, trumps))]);
    }

    void WriteClaim() {
        Key("claim");
        const ClaimItem claim = FindClaimItem(line_, afterLastCall_);
        if (!claim.found) return Null();
        out_.Write("{\"written\":");
        WriteJsonString(out_, claim.value);
        Key("tricks");
        const int tricks = ClaimedTricks(claim.value);
        if (tricks < 0) Null();
        else Number(tricks);
        out_.Write("}");
    }

    // Each remark follows the last call or card before it; one before every
    // call follows nothing. The remarks standing before the item at position
    // at take the item passed before it; then this one is the last passed.
    void PassItem(std::size_t at, std::string_view what, int number) {
        const std::vector<Remark>& remarks = notes_.Remarks();
        // Remarks are in line order and each is assigned once; a remark before the first call gets
        // lastItem_'s initial number 0, written as null.
        for (; remarkFollows_.size() < remarks.size() && remarks[remarkFollows_.size()].at < at;)
            remarkFollows_.push_back(lastItem_);
        lastItem_ = {what, number};
    }

    void WriteRemarks() {
        // A pass at npos assigns every remark still unassigned, so remarks after the last call or
        // card follow it.
        PassItem(std::string_view::npos, {}, 0);
        Key("remarks");
        out_.Write("[");
        for (std::size_t i = 0; i < remarkFollows_.size(); ++i) {
            out_.Write(i == 0 ? "{\"text\":" : ",{\"text\":");
            WriteJsonString(out_, notes_.Remarks()[i].text);
            const FollowedItem& follows = remarkFollows_[i];
            Key("follows");
            // Number 0 means nothing came before the remark, so both follows and index are null.
            if (follows.number == 0) Null();
            else out_.Write(follows.what);
            Key("index");
            if (follows.number == 0) Null();
            else Number(follows.number);
            out_.Write("}");
        }
        out_.Write("]");
    }

    void WriteResult() {
        Key("result");
        if (entry_.empty()) return Null();
        out_.Write("{\"source\":");
        // The source says whether the entry came from the results list or was worked out because
        // GivenResult is empty.
        out_.Write(state_.GivenResult().empty() ? "\"workedOut\"" : "\"resultsList\"");
        Key("entry");
        WriteJsonString(out_, entry_);
        // A passed-out board has entry P or p; it gets no declarer, contract, doubling or tricks,
        // though scoreNS is still read from the entry.
        const bool passedOut = entry_ == "P" || entry_ == "p";
        Key("passedOut");
        Bool(passedOut);
        Key("declarer");
        TextOrNull(passedOut ? std::string() : RotatedDeclarer(entry_, state_.Turn));
        const std::string contract = passedOut ? std::string() : ContractText(entry_);
        Key("contract");
        TextOrNull(contract);
        Key("doubling");
        if (contract.empty()) Null();
        else WriteJsonString(out_, DoublingOf(contract));
        Key("tricks");
        NumberOrNull(passedOut ? std::string() : ReadOrEmpty(TricksTaken, entry_));
        Key("scoreNS");
        // The score depends on the vulnerability and the run's turn; an entry whose numbers do not
        // read gives null.
        NumberOrNull(ReadOrEmpty([this](std::string_view entry) { return DuplicateScore(entry, state_.Vulnerability, state_.Turn); },
                                 entry_));
        out_.Write("}");
    }

    static std::string_view DoublingOf(std::string_view contract) {
        // Example: 4SXX gives XX, 4SX gives X, 4S gives empty text; XX is tested first so a
        // redouble is not read as a double.
        if (contract.size() >= 2 && contract.substr(contract.size() - 2) == "XX") return "XX";
        if (!contract.empty() && contract.back() == 'X') return "X";
        return "";
    }

    // A value the entry's numbers cannot give is left out rather than failing
    // the run: the entry itself is in the document.
    template <typename Read>
    static std::string ReadOrEmpty(Read read, std::string_view entry) {
        try {
            return read(entry);
        } catch (const InvalidIntegerError&) {
            return {};
        }
    }

    void NumberOrNull(const std::string& number) {
        if (number.empty()) Null();
        else out_.Write(number);
    }

    const ConversionState& state_;
    BoardBuffer& out_;
    const std::string_view line_;
    const std::size_t boardStart_;  // where the board's calls start in the line
    const std::string entry_;
    const BoardNotes notes_;
    // A call or card a remark can follow: its kind as JSON text and its
    // number from 1 (0: nothing).
    struct FollowedItem {
        std::string_view what;
        int number = 0;
    };
    FollowedItem lastItem_;
    // Entry i is the item remark i follows; PassItem fills it while calls and cards are written,
    // and WriteRemarks completes it.
    std::vector<FollowedItem> remarkFollows_;  // one a remark, in order
    std::size_t afterLastCall_ = 0;
    std::size_t auctionEnd_ = 0;
    bool wroteTrick_ = false;
};

// One document a run: the first board opens it, every later one follows a
// comma, and the end closes it.
class JsonKindWriter final : public KindWriter {
public:
    explicit JsonKindWriter(const WriterOutput& output) : output_(output) {}

    void Write(const ConversionState& board) override {
        BoardBuffer text(board, output_);
        // Only the first board writes the document's opening, so the event facts come from that
        // board alone.
        if (boardsWritten_ == 0) WriteOpening(text, board);
        else text.Write(",\n");
        JsonBoardWriter(board, text).Write();
        text.HandOn();
        ++boardsWritten_;
    }

    void End(const std::string* failure) override {
        TextSink& out = output_.text;
        if (failure != nullptr) {
            // A run that fails before any board leaves no document at all; otherwise the open
            // array is closed and the failure becomes an error member.
            if (boardsWritten_ == 0) return;  // no document was begun
            out.Write("\n],\"error\":");
            WriteJsonString(out, *failure);
            out.Write("}\n");
            return;
        }
        if (boardsWritten_ > 0) {
            out.Write("\n]}\n");
            return;
        }
        // A run with no boards still gets a whole document, its event facts taken from a state
        // reset for a run.
        ConversionState empty;
        ResetForRun(empty);
        WriteOpening(out, empty);
        out.Write("]}\n");
    }

private:
    WriterOutput output_;
    int boardsWritten_ = 0;
};

}  // namespace

std::unique_ptr<KindWriter> MakeJsonWriter(const WriterOptions&, const WriterOutput& output) {
    return std::make_unique<JsonKindWriter>(output);
}

}  // namespace boardlark
