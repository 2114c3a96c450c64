/*
 * Lays out one board's auction as text in four seat columns. ScanAuction builds an AuctionScanner
 * over the board, the line, the carry flag and the writer's CallStyle, and runs it once. The
 * scanner writes the lead-in chosen by the start column, then walks every call item, writing each
 * character through the style's texts while counting the cell width. When a call completes it
 * moves to the next column, padding the cell or breaking the row. At the end it moves the line to
 * the auction's end and writes the after-auction text.
 */
#include "lin/auction_play_scan.h"

#include "base/ascii.h"

namespace boardlark {

namespace {

bool IsLevelDigit(char c) { return c >= '1' && c <= '7'; }

// Letters that close a call: pass, double, redouble, a strain letter or an alert mark. 'D' is both
// the diamond strain and a double, so it closes either way.
bool IsTerminator(char upper) {
    switch (upper) {
        case 'P': case 'X': case 'R': case 'S': case 'H': case 'D': case 'C': case 'N': case '!':
            return true;
        default:
            return false;
    }
}

// Index into CallStyle::suitTexts in its S, H, D, C order; -1 means the letter is written as
// itself.
int SuitTextIndex(char upper) {
    switch (upper) {
        case 'S': return 0;
        case 'H': return 1;
        case 'D': return 2;
        case 'C': return 3;
        default: return -1;
    }
}

// Only the first letter counts, so "East" gives column 3; West, an empty dealer and anything else
// start in column 1.
int DealerColumn(const std::string& dealer) {
    switch (dealer.empty() ? '\0' : dealer[0]) {
        case 'N': return 2;
        case 'E': return 3;
        case 'S': return 4;
        default: return 1;
    }
}

// Where the layout stands: the column the next call would fill and the width
// counted for the call still open.
struct AuctionLayout {
    // Column 1..4 of the current row; CompleteCall wraps 4 back to 1.
    int auctionColumn = 1;
    // Characters counted for the open call; PadOpenCell pads from it up to cellWidth.
    int callWidth = 0;
};

// One board's auction layout, written call by call.
class AuctionScanner {
public:
    AuctionScanner(const ConversionState& board, LineView& line, AuctionCarry& carry, TextSink& out,
                   const CallStyle& style, const CallAnnotations* annotations)
        : board_(board), line_(line), carry_(carry), out_(out), style_(style), annotations_(annotations) {}

    // The board reader hands over every call item of the auction, calls or
    // not: each is laid out character by character.
    void Run() {
        WriteLeadIn();
        CallItemReader items(line_.Whole(), line_.Position());
        CallItem item;
        while (items.Next(item)) {
            // Width restarts with every item, so characters of a value that completed no call are
            // not counted against the next cell.
            layout_.callWidth = 0;
            // The writer learns where the value starts before any character of it is written.
            if (annotations_ && annotations_->onCallValue) annotations_->onCallValue(item.valueAt);
            LayOutCallValue(item);
            // This text is written but, unlike the one CompleteCall writes, not added to
            // callWidth.
            if (annotations_) out_.Write(AnnotationAfterCall());
        }
        // Moves the line to the auction's end, the first "|pc|" or the line end, where the play
        // scan starts.
        line_.Drop(items.AuctionEnd() - line_.Position());
        WriteAfterAuction();
    }

private:
    void WriteLeadIn() {
        layout_.auctionColumn =
            style_.startsInDealerColumn ? DealerColumn(board_.Dealer) : style_.fixedStartColumn;
        // A fixedStartColumn outside 1..4 falls back to 1, keeping the leadInByColumn index in
        // range.
        if (layout_.auctionColumn < 1 || layout_.auctionColumn > 4) layout_.auctionColumn = 1;
        out_.Write(style_.leadInByColumn[static_cast<std::size_t>(layout_.auctionColumn)]);
    }

    void LayOutCallValue(const CallItem& item) {
        const std::string_view value = item.value;
        // What follows the value: the bar that ends its item, or nothing at the line's end.
        const bool barFollows = item.valueAt + value.size() < line_.Whole().size();
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            const char upper = UpperAscii(c);
            ++layout_.callWidth;
            // The width was raised first, so a dropped alert mark takes back its count.
            if (c == '!' && DropsAlertMarks())
                --layout_.callWidth;
            else
                WriteCallCharacter(c, upper);
            // Set after every character: after '1' a 'D' is diamonds, after 'P' it is a double.
            // The value carries into the next board.
            carry_.NoLevelBefore = !IsLevelDigit(c);
            // An alert mark right after the last letter keeps the call open.
            const char next = i + 1 < value.size() ? value[i + 1] : barFollows ? '|' : c;
            if (IsTerminator(upper) && next != '!') CompleteCall();
        }
    }

    void WriteCallCharacter(char c, char upper) {
        // "D" is a double unless it directly follows a level digit (a diamond strain).
        if (carry_.NoLevelBefore && upper == 'D') return WriteWithExtra(style_.doubleText, style_.doubleExtra);
        if (upper == 'R') return WriteWithExtra(style_.redoubleText, style_.redoubleExtra);
        if (upper == 'P') return WriteWithExtra(style_.passText, style_.passExtra);
        if (upper == 'N') return WriteWithExtra(style_.noTrumpText, style_.noTrumpExtra);
        const int suit = SuitTextIndex(upper);
        // A 'D' that reaches here is diamonds; suit texts add no width beyond the one character
        // counted.
        if (style_.hasSuitTexts && suit >= 0) return out_.Write(style_.suitTexts[static_cast<std::size_t>(suit)]);
        // A '-' is written as nothing, and its counted width is taken back.
        if (c == '-') {
            --layout_.callWidth;
            return;
        }
        // Level digits, 'X', alert marks and, without suit texts, strain letters go out
        // upper-cased.
        out_.Write(std::string_view(&upper, 1));
    }

    void WriteWithExtra(const std::string& text, int extra) {
        out_.Write(text);
        // For example, a four-letter pass text with passExtra 3 counts 4 in all.
        layout_.callWidth += extra;
    }

    void CompleteCall() {
        // The annotation counts in the call's width, so the padding shrinks by its length.
        const std::string annotation = annotations_ ? AnnotationAfterCall() : std::string();
        out_.Write(annotation);
        layout_.callWidth += static_cast<int>(annotation.size());
        layout_.auctionColumn = layout_.auctionColumn == 4 ? 1 : layout_.auctionColumn + 1;
        // With cellWidth 4, "1S" and no annotation pads 2 units; a three-character annotation
        // makes the width 5, which is at least 4, so one unit.
        if (layout_.auctionColumn == 1)
            out_.Write(style_.rowBreak);
        else if (!annotation.empty() && layout_.callWidth >= style_.cellWidth)
            out_.Write(style_.padUnit);  // an annotation never runs into the next call
        else
            PadOpenCell();
        // Reset here as well as per item, since one value such as "PP" can complete more than one
        // call.
        layout_.callWidth = 0;
    }

    bool DropsAlertMarks() const {
        // False without annotations or without the callback, so alert marks are written by
        // default.
        return annotations_ && annotations_->dropsAlertMarks && annotations_->dropsAlertMarks();
    }

    std::string AnnotationAfterCall() const {
        // Callers check annotations_ first; this dereferences it.
        return annotations_->afterCall ? annotations_->afterCall() : std::string();
    }

    void PadOpenCell() { out_.Repeat(style_.padUnit, style_.cellWidth - layout_.callWidth); }

    void WriteAfterAuction() {
        switch (style_.afterAuction) {
            case AfterAuctionRule::TextStyle:
                if (layout_.auctionColumn == 1)
                    out_.Write(style_.rowBreak);
                else
                    PadOpenCell();
                out_.EndLine();
                break;
            case AfterAuctionRule::PbnStyle:
                // Column 1 means the last row break already ended the line.
                if (layout_.auctionColumn != 1) out_.EndLine();
                break;
            case AfterAuctionRule::Nothing:
                break;
        }
    }

    const ConversionState& board_;
    LineView& line_;
    AuctionCarry& carry_;
    TextSink& out_;
    const CallStyle& style_;
    const CallAnnotations* annotations_;
    AuctionLayout layout_;
};

}  // namespace

void ScanAuction(const ConversionState& board, LineView& line, AuctionCarry& carry, TextSink& out,
                 const CallStyle& style, const CallAnnotations* annotations) {
    // A fresh scanner per board restarts the layout, while the carry passed in spans boards.
    AuctionScanner(board, line, carry, out, style, annotations).Run();
}

}  // namespace boardlark
