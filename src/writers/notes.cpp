/*
 * Gathers the explained alerts and the remarks of one deal line into BoardNotes, then writes them
 * out in two forms: blocks after the diagram for the text listing, and PBN commentary and Note
 * references for PBN. BoardNotes hands out remarks through a cursor that only moves forward, so
 * each remark is written once and callers must ask in rising line position. PbnNotes drives that
 * cursor in order: WriteBeforeAuction, then the auction scan's hooks call by call, then
 * WriteAfterAuction, then RemarksAfterCard card by card.
 */
#include "writers/notes.h"

#include "base/ascii.h"
#include "lin/board_reading.h"

namespace boardlark {

namespace {

constexpr std::string_view kAlertsHeading = "Alerts:";
constexpr std::string_view kCommentaryHeading = "Commentary:";
constexpr std::string_view kTextSeparator = "--------";
constexpr std::size_t kTextWrapColumn = 78;
// First lines of a remark take two spaces; its wrapped lines take four.
constexpr std::string_view kRemarkIndent = "  ";
constexpr std::string_view kRemarkGoesOnIndent = "    ";

bool IsLevelDigit(char c) { return c >= '1' && c <= '7'; }

bool IsSuitLetter(char upper) { return upper == 'S' || upper == 'H' || upper == 'D' || upper == 'C'; }

// An explanation of nothing but spaces says nothing: the alert keeps its "!".
bool HasText(std::string_view text) {
    // The cast makes bytes of UTF-8 sequences count as text, while tabs and other control bytes
    // count as blank.
    for (const char c : text)
        if (static_cast<unsigned char>(c) > ' ') return true;
    return false;
}

// Where a wrapped line of at most width bytes ends: at the last space that
// fits, or, for a longer word, at width without cutting a UTF-8 sequence.
std::size_t WrapPoint(std::string_view text, std::size_t width) {
    // A space exactly at width still fits, because the line is text[0, width) and the space is
    // dropped by the caller. A space at 0 is passed over, since cutting there would give an empty
    // line.
    const std::size_t space = text.rfind(' ', width);
    if (space != std::string_view::npos && space > 0) return space;
    std::size_t cut = width;
    while (cut > 1 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

BoardNotes::BoardNotes(std::string_view line) {
    const auto onAlert = [this](const AlertItem& alert) {
        // Blank explanations are dropped before numbering, so numbers stay 1, 2, 3 with no gaps.
        if (!HasText(alert.explanation)) return;
        const int number = static_cast<int>(alerts_.size()) + 1;
        // emplace never overwrites, so a call explained twice maps to its first note, and
        // ReferenceAfterCall walks on from there.
        if (alert.callValueAt != std::string_view::npos) alertOfCall_.emplace(alert.callValueAt, alerts_.size());
        alerts_.push_back(
            {alert.callValueAt, std::string(alert.call), WithSuitLetters(alert.explanation), number});
    };
    const auto onRemark = [this](const RemarkItem& remark) {
        remarks_.push_back({remark.at, std::string(remark.text)});
    };
    ReadNotes(line, onAlert, onRemark);
}

const AlertNote* BoardNotes::AlertOfCallAt(std::size_t valueAt) const {
    const auto found = alertOfCall_.find(valueAt);
    // The pointer is into alerts_, which is not changed after construction, so it lives as long as
    // this BoardNotes.
    return found == alertOfCall_.end() ? nullptr : &alerts_[found->second];
}

std::vector<const Remark*> BoardNotes::TakeRemarksBefore(std::size_t position) {
    std::vector<const Remark*> taken;
    // The comparison is strict. For remarks at 10, 40 and 90, TakeRemarksBefore(50) gives 10 and
    // 40; a later TakeRemarksBefore(30) gives nothing; and TakeRemarksBefore(npos) gives 90.
    while (nextRemark_ < remarks_.size() && remarks_[nextRemark_].at < position)
        taken.push_back(&remarks_[nextRemark_++]);
    return taken;
}

std::string WithSuitLetters(std::string_view explanation) {
    std::string text;
    text.reserve(explanation.size());
    for (std::size_t i = 0; i < explanation.size(); ++i) {
        const char next = i + 1 < explanation.size() ? UpperAscii(explanation[i + 1]) : '\0';
        // "5+ !s" becomes "5+ S". A "!" before any other byte, or at the end, is kept.
        if (explanation[i] == '!' && IsSuitLetter(next)) {
            text.push_back(next);
            ++i;
        } else {
            text.push_back(explanation[i]);
        }
    }
    return text;
}

std::string TextCallLabel(std::string_view callValue) {
    std::string label;
    bool noLevelBefore = true;
    char previous = '\0';
    for (const char c : callValue) {
        const char upper = UpperAscii(c);
        // Alert marks are skipped before noLevelBefore and previous are updated, so "1n!" reads as
        // "1n".
        if (c == '!' || c == '-') continue;
        // Traces: "d" gives "X"; "1d" gives "1D" because a level digit came before; "r" gives
        // "XX"; "1n" gives "1NT"; "1NT" also gives "1NT", because its T after N is dropped.
        if (noLevelBefore && upper == 'D')
            label += "X";
        else if (upper == 'R')
            label += "XX";
        else if (upper == 'N')
            label += "NT";
        else if (!(upper == 'T' && previous == 'N'))  // "1NT" spelt out
            label += upper;
        noLevelBefore = !IsLevelDigit(c);
        previous = upper;
    }
    return label;
}

// ---- Text listing ----

bool OpensTextNotesBlock(std::string_view line) { return line == kAlertsHeading || line == kCommentaryHeading; }

bool EndsTextNotesBlock(std::string_view line) { return line.empty() || line == kTextSeparator; }

void WriteTextAlerts(TextSink& out, const BoardNotes& notes) {
    if (notes.Alerts().empty()) return;
    out.Line(kAlertsHeading);
    for (const AlertNote& alert : notes.Alerts()) {
        out.Write(std::to_string(alert.number));
        out.Write(". ");
        // An explanation that belongs to no call is written with no call label, as "1. text".
        if (alert.callValueAt != std::string_view::npos) {
            out.Write(TextCallLabel(alert.call));
            out.Write(": ");
        }
        out.Line(alert.explanation);
    }
}

void WriteTextCommentary(TextSink& out, const BoardNotes& notes) {
    if (notes.Remarks().empty()) return;
    out.Line(kCommentaryHeading);
    for (const Remark& remark : notes.Remarks()) {
        std::string_view rest = remark.text;
        std::string_view indent = kRemarkIndent;
        // Example: with indent 2, a 100-byte remark with a space at 70 writes 70 bytes. The
        // remaining 29 bytes fit within 78 after the four-space indent, so they go on one line.
        while (indent.size() + rest.size() > kTextWrapColumn) {
            const std::size_t cut = WrapPoint(rest, kTextWrapColumn - indent.size());
            out.Write(indent);
            out.Line(rest.substr(0, cut));
            // Only a cut at a space drops a byte; a cut inside a long word keeps every byte.
            rest.remove_prefix(cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
            indent = kRemarkGoesOnIndent;
        }
        out.Write(indent);
        out.Line(rest);
    }
    // One empty line follows the whole block, not each remark.
    out.EndLine();
}

// ---- PBN ----

PbnNotes::PbnNotes(const LineView& line, TextSink& out)
    : line_(line.Whole()), out_(out), notes_(line.Whole()) {
    // The auction runs up to the first card; the play scan takes every card
    // key from there on.
    auctionEnd_ = AuctionEndOf(line_, line.Position());
    firstCard_ = FindCardKey(line_, auctionEnd_);
    // The hooks hold this, so the object must stay where it was built while the scan uses them.
    annotations_.onCallValue = [this](std::size_t valueAt) { OnCallValue(valueAt); };
    annotations_.dropsAlertMarks = [this] { return currentNote_ != nullptr; };
    annotations_.afterCall = [this] { return ReferenceAfterCall(); };
    CallItemReader calls(line_, line.Position());
    CallItem firstCall;
    // Without a call, remarks count as before the auction up to the first card. When firstCard_ is
    // npos, that means every remark.
    firstCall_ = calls.Next(firstCall) ? firstCall.valueAt - 3 : firstCard_;
}

void PbnNotes::WriteBeforeAuction(TextSink& out) {
    std::vector<std::string> comments;
    // Remarks taken here are not offered again to the auction hooks.
    for (const Remark* remark : notes_.TakeRemarksBefore(firstCall_)) comments.push_back(PbnComment(remark->text));
    WritePbnCommentLines(out, comments);
}

void PbnNotes::OnCallValue(std::size_t valueAt) {
    // Remarks that stand before this call go inline into the auction, ahead of the call itself.
    for (const Remark* remark : notes_.TakeRemarksBefore(valueAt))
        WriteInlinePbnComment(out_, PbnComment(remark->text));
    currentNote_ = notes_.AlertOfCallAt(valueAt);
    // Reset for each call, so every explained call gets its reference once.
    referenceWritten_ = false;
}

// A call explained twice refers to both notes; its explanations follow it
// one after the other.
std::string PbnNotes::ReferenceAfterCall() {
    if (currentNote_ == nullptr || referenceWritten_) return {};
    referenceWritten_ = true;
    std::string references;
    const std::vector<AlertNote>& alerts = notes_.Alerts();
    // Walks from the call's first note while notes share its position. For a call explained by
    // notes 2 and 3, this gives " =2= =3=".
    for (auto note = alerts.begin() + (currentNote_ - alerts.data());
         note != alerts.end() && note->callValueAt == currentNote_->callValueAt; ++note)
        references += " =" + std::to_string(note->number) + "=";
    return references;
}

void PbnNotes::WriteAfterAuction(TextSink& out) {
    // Cleared so that a hook called after the auction gives no reference.
    currentNote_ = nullptr;
    std::vector<std::string> comments;
    for (const Remark* remark : notes_.TakeRemarksBefore(firstCard_)) comments.push_back(PbnComment(remark->text));
    WritePbnCommentLines(out, comments);
}

std::vector<std::string> PbnNotes::NoteTagValues() const {
    std::vector<std::string> values;
    for (const AlertNote& alert : notes_.Alerts())
        values.push_back(std::to_string(alert.number) + ":" + alert.explanation);
    return values;
}

std::vector<std::string> PbnNotes::RemarksAfterCard(std::size_t cardAt) {
    std::vector<std::string> comments;
    // Takes the remarks standing before the next card key found from cardAt. When that search
    // gives npos, every remark left is taken.
    for (const Remark* remark : notes_.TakeRemarksBefore(FindCardKey(line_, cardAt)))
        comments.push_back(PbnComment(remark->text));
    return comments;
}

std::string PbnComment(std::string_view remark) {
    // "see }" becomes ";see }", because a "}" cannot stand inside braces.
    if (remark.find('}') != std::string_view::npos) return ";" + std::string(remark);
    return "{" + std::string(remark) + "}";
}

// An empty comment never ends the line.
bool EndsPbnLine(std::string_view comment) { return !comment.empty() && comment.front() == ';'; }

void WritePbnCommentLines(TextSink& out, const std::vector<std::string>& comments) {
    for (const std::string& comment : comments) out.Line(comment);
}

bool WriteInlinePbnComment(TextSink& out, std::string_view comment) {
    out.Write(comment);
    if (EndsPbnLine(comment)) {
        out.EndLine();
        return true;
    }
    out.Write(" ");
    return false;
}

}  // namespace boardlark
