#pragma once
// What players and commentators wrote on a board: the explanations of alerted
// calls ("an|") and the commentators' remarks ("nt|") of a deal line, kept in
// the text listing and in PBN when the notes option is on.
//
// Where an item stands is read from the whole deal line, by position:
// - A remark that comes before the first call the auction shows (also one
//   between the board item and the deal) stands before the auction; on a board
//   whose auction shows no call, the same holds up to the first card.
// - Any other remark follows the last call or card before it: a remark between
//   two calls follows the first; one after the last call and before the first
//   card follows the auction; one after a card (a claim included)
//   follows that card, so remarks at the end of the play follow the last card.
// - An explanation belongs to the call item before it; an explanation before
//   any call belongs to no call and is listed all the same.
// - Remarks on lines that carry no deal (the file's header line, a board item
//   without a deal) have no board to stand with and are not written.
// The text of an item is kept byte for byte, except that in explanations the
// suit marks "!S", "!H", "!D", "!C" (either case) become the letters S, H, D, C.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text_io.h"
#include "lin/auction_play_scan.h"
#include "lin/line_cursor.h"

namespace boardlark {

struct AlertNote {
    // Where the value of the explained call starts in the line; npos without a call.
    std::size_t callValueAt = std::string_view::npos;
    std::string call;         // that call's value as written, such as "2h!"
    std::string explanation;  // suit marks already turned into letters
    int number = 0;           // 1, 2, ... in the board
};

struct Remark {
    std::size_t at = 0;  // where its item starts in the line
    std::string text;    // as written, possibly empty
};

// The alerts with text and the remarks of one deal line, in line order.
class BoardNotes {
public:
    explicit BoardNotes(std::string_view line);

    const std::vector<AlertNote>& Alerts() const { return alerts_; }
    const std::vector<Remark>& Remarks() const { return remarks_; }
    // The note of the call whose value starts at valueAt, or nullptr.
    const AlertNote* AlertOfCallAt(std::size_t valueAt) const;
    // The remarks not taken yet that stand before position, in order; each
    // remark is taken once.
    std::vector<const Remark*> TakeRemarksBefore(std::size_t position);

private:
    std::vector<AlertNote> alerts_;
    // Index in alerts_ of the first explanation of each call, by its value position.
    std::unordered_map<std::size_t, std::size_t> alertOfCall_;
    std::vector<Remark> remarks_;
    std::size_t nextRemark_ = 0;
};

// "!S", "!h" and the like become the suit letters, upper case.
std::string WithSuitLetters(std::string_view explanation);

// The call as the text listing writes it: "1NT", "X", "XX", "P", alert marks left out.
std::string TextCallLabel(std::string_view callValue);

// ---- Text listing ----

// Line of the text listing that opens a block of notes; the block runs to the
// first empty line or separator line. The play merge passes such blocks on
// unchanged.
bool OpensTextNotesBlock(std::string_view line);
bool EndsTextNotesBlock(std::string_view line);

// After the auction grid: "Alerts:" and one line per alert with text,
// "1. 2H: Michaels -- 5+ S". Nothing when the board has none.
void WriteTextAlerts(TextSink& out, const BoardNotes& notes);
// After the board: "Commentary:", each remark indented by two spaces and
// wrapped at 78 columns (its further lines by four), and an empty line.
// Nothing when the board has no remark.
void WriteTextCommentary(TextSink& out, const BoardNotes& notes);

// ---- PBN ----

// The notes of one PBN game: remarks as commentary where they stand, alert
// explanations as Note tags referred to by "=N=" after their calls.
class PbnNotes {
public:
    // line: the deal line, standing where the auction scan starts; out: the
    // output the scan writes to.
    PbnNotes(const LineView& line, TextSink& out);

    // Remarks before the auction, one a line (before the Auction tag).
    void WriteBeforeAuction(TextSink& out);
    // Hooks for the auction scan: remarks between calls are written before
    // the next call; an explained call loses its "!" and gets its reference.
    const CallAnnotations& Annotations() const { return annotations_; }
    // Remarks that follow the auction, one a line, after the auction section.
    void WriteAfterAuction(TextSink& out);
    // The Note tag values "N:explanation", in number order.
    std::vector<std::string> NoteTagValues() const;
    // The remarks that follow the card whose value starts at cardAt, as they
    // are written after it in a trick row.
    std::vector<std::string> RemarksAfterCard(std::size_t cardAt);

private:
    void OnCallValue(std::size_t valueAt);
    std::string ReferenceAfterCall();

    std::string_view line_;
    TextSink& out_;
    BoardNotes notes_;
    std::size_t auctionEnd_;
    std::size_t firstCard_;  // where the first card item starts, or npos
    std::size_t firstCall_;  // the first call item the auction shows, else firstCard_
    const AlertNote* currentNote_ = nullptr;
    bool referenceWritten_ = false;
    CallAnnotations annotations_;
};

// A remark as PBN commentary: "{text}", or ";text" (to the end of the line)
// when the text holds a "}", which cannot stand inside braces.
std::string PbnComment(std::string_view remark);
// True for commentary that the line must end after.
bool EndsPbnLine(std::string_view comment);
// Writes the comments one a line.
void WritePbnCommentLines(TextSink& out, const std::vector<std::string>& comments);
// Writes a comment inside a line: followed by a space, or by the line end that
// a rest-of-line comment needs. Returns true when the line was ended.
bool WriteInlinePbnComment(TextSink& out, std::string_view comment);

}  // namespace boardlark
