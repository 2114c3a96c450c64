/*
 * Builds the three CallStyle tables the auction scan lays calls out with, each once on first use
 * and kept in a function-local static for the rest of the run. The PBN style starts from the text
 * style and overrides only what differs. The forum style is built on its own, with HTML
 * non-breaking spaces as its padding unit.
 */
#include "writers/call_styles.h"

#include <string>

#include "base/text_io.h"

namespace boardlark {

namespace {

CallStyle MakeTextCallStyle() {
    CallStyle style;
    // Lead-in by the dealer's column: none for the first column, one space for the second, then
    // four more spaces for each column after.
    style.leadInByColumn = {"", " ", "     ", "         ", "             "};
    style.doubleText = "X";
    style.redoubleText = "XX";
    style.redoubleExtra = 1;
    style.passText = "P";
    style.noTrumpText = "NT";
    style.noTrumpExtra = 1;
    style.cellWidth = 4;
    style.padUnit = " ";
    style.rowBreak = std::string(kLineEnd) + " ";
    style.afterAuction = AfterAuctionRule::TextStyle;
    return style;
}

// The PBN calls read like the text ones (X, XX, NT) but with "Pass", wider
// cells, no lead-in and no row lead.
CallStyle MakePbnCallStyle() {
    CallStyle style = MakeTextCallStyle();
    // Every PBN auction starts in column 1 whoever dealt, so the text style's lead-in table is
    // emptied.
    style.startsInDealerColumn = false;
    style.fixedStartColumn = 1;
    style.leadInByColumn = {};
    style.passText = "Pass";
    style.passExtra = 3;
    style.cellWidth = 6;
    style.rowBreak = std::string(kLineEnd);
    style.afterAuction = AfterAuctionRule::PbnStyle;
    return style;
}

CallStyle MakeForumCallStyle() {
    const std::string space = "&#160;";
    // One empty cell: a dash and five spaces, six units to match the cell width of 6.
    const std::string emptyCell = space + "-" + space + space + space + space + space;
    CallStyle style;
    style.leadInByColumn = {"", space, emptyCell, emptyCell + "-" + space + space + space + space + space,
                            emptyCell + "-" + space + space + space + space + space + "-" + space + space +
                                space + space + space};
    style.doubleText = "Dbl";
    style.doubleExtra = 2;
    style.redoubleText = "RDbl";
    style.redoubleExtra = 3;
    style.passText = "Pass";
    style.passExtra = 3;
    style.noTrumpText = "NT";
    style.noTrumpExtra = 1;
    style.hasSuitTexts = true;
    style.suitTexts = {"[Sp]", "[He]", "[Di]", "[Cl]"};
    style.cellWidth = 6;
    style.padUnit = space;
    style.rowBreak = std::string(kLineEnd) + space;
    style.afterAuction = AfterAuctionRule::Nothing;
    return style;
}

}  // namespace

const CallStyle& TextCallStyle() {
    static const CallStyle style = MakeTextCallStyle();
    return style;
}

const CallStyle& PbnCallStyle() {
    static const CallStyle style = MakePbnCallStyle();
    return style;
}

const CallStyle& ForumCallStyle() {
    static const CallStyle style = MakeForumCallStyle();
    return style;
}

}  // namespace boardlark
