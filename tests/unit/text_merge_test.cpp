// The readback merge of plain-text boards: play lines move beside the diagram.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan_board_fixture.h"
#include "writers/text_play_merge.h"
#include "writers/text_writer.h"

namespace boardlark {
namespace {

using testing::SetUpExampleBoard;
using testing::WriteBoardOfKind;

// Feeds each line to one TextPlayMerge, gathers every piece it hands to the callback into one
// string and splits that back into lines; Finish comes after the last line so the result is
// complete.
std::vector<std::string> Merge(const std::vector<std::string>& lines) {
    std::string merged;
    TextPlayMerge merge([&merged](std::string_view done) { merged += done; });
    for (const std::string& line : lines) merge.MergePlayIntoDiagram(line);
    merge.Finish();
    return SplitLines(merged, false);
}

// Writes the board with play and reads its lines back through the merge.
std::vector<std::string> WriteAndMerge(ConversionState& state, StringSink& out) {
    // The text writer with play turned on produces the lines whose tricks the merge then moves.
    WriterOptions options;
    options.outputKind = OutputKind::kTextFile;
    options.includePlay = true;
    WriteBoardOfKind(state, options, out);
    return Merge(SplitLines(out.Text(), false));
}

// The lines after the first separator, the second separator included, are laid in order beside the
// diagram lines from the one starting Brd. Brd, North and None get T1 to T3 at column 35, while
// 876 (beside the blank line) and Ann (beside the separator) are only padded to 35 characters. The
// play lines and the second separator themselves leave the output.
TEST(TextPlayMergeTest, ExampleBoardGetsItsTricksBesideTheDiagram) {
    ConversionState state;
    StringSink out;
    SetUpExampleBoard(state, out);
    const std::vector<std::string> expected = {
        "Brd 1    AKQ2                      T1:  D3 D2 D5 DA ",
        "North    543                       T2:  S5 S3 SA S9 ",
        "None     KJ2                       T3:  C6 C2 CA C5 ",
        "         876                       ",
        "         Ann                       ",
        "43               JT9",
        "8762             AKQ",
        "T943             8765",
        "T95              432",
        "Dee              Bob",
        "         8765",
        "         JT9",
        "         AQ",
        "         AKQJ",
        "         Cid",
        "",
        " W   N   E   S",
        "================",
        "     1C! X   1S",
        " P   2S  P   4S",
        " P   P   P       ",
        "--------",
        "",
    };
    EXPECT_EQ(WriteAndMerge(state, out), expected);
}

// Only a blank line lies between the separators, so two diagram lines are padded and none is
// labelled: Brd beside the blank line, North beside the second separator.
TEST(TextPlayMergeTest, BoardWithoutPlayLosesItsSecondSeparator) {
    ConversionState state;
    StringSink out;
    SetUpExampleBoard(state, out, "|mb|p|mb|p|mb|p|mb|p|pg||");
    const std::vector<std::string> expected = {
        "Brd 1    AKQ2                      ",
        "North    543                       ",
        "None     KJ2",
        "         876",
        "         Ann",
        "43               JT9",
        "8762             AKQ",
        "T943             8765",
        "T95              432",
        "Dee              Bob",
        "         8765",
        "         JT9",
        "         AQ",
        "         AKQJ",
        "         Cid",
        "",
        " W   N   E   S",
        "================",
        "     P   P   P",
        " P       ",
        "--------",
        "",
    };
    EXPECT_EQ(WriteAndMerge(state, out), expected);
}

TEST(TextPlayMergeTest, BrdInANameMovesTheAnchor) {
    ConversionState state;
    StringSink out;
    SetUpExampleBoard(state, out);
    // Brdley also begins with Brd, and the last such line before the play becomes the anchor, so
    // the labels start beside West's name and the board-number line stays unpadded.
    state.PlayerNames[kWest][1] = "Brdley";
    const std::vector<std::string> expected = {
        "Brd 1    AKQ2",
        "North    543",
        "None     KJ2",
        "         876",
        "         Ann",
        "43               JT9",
        "8762             AKQ",
        "T943             8765",
        "T95              432",
        "Brdley           Bob               T1:  D3 D2 D5 DA ",
        "         8765                      T2:  S5 S3 SA S9 ",
        "         JT9                       T3:  C6 C2 CA C5 ",
        "         AQ                        ",
        "         AKQJ                      ",
        "         Cid",
        "",
        " W   N   E   S",
        "================",
        "     1C! X   1S",
        " P   2S  P   4S",
        " P   P   P       ",
        "--------",
        "",
    };
    EXPECT_EQ(WriteAndMerge(state, out), expected);
}

// Thirteen tricks, two of them blank lines; the first diagram lines are
// already 35 characters or longer.
TEST(TextPlayMergeTest, LabelsBlankTricksAndLongLines) {
    // Tricks are numbered by their place, blanks included. Trick 5 is spaces and a tab and trick 8
    // is empty, so T5 and T8 never appear and r4 and r7 are only padded. The 40- and 35-character
    // first lines take their labels with no padding, and labels are five wide, as in "T1:  " and
    // "T10: ".
    std::vector<std::string> lines = {"Brd 7 " + std::string(34, 'x'), std::string(35, 'y')};
    for (int row = 2; row <= 14; ++row) lines.push_back("r" + std::to_string(row));
    lines.push_back("--------");
    for (int trick = 1; trick <= 13; ++trick) {
        if (trick == 5)
            lines.push_back(" \t ");
        else if (trick == 8)
            lines.push_back("");
        else
            lines.push_back("P" + std::to_string(trick) + " ");
    }
    // The empty line after the tricks pairs with r13 and the second separator with r14, both
    // padded only; the final empty line passes through.
    lines.insert(lines.end(), {"", "--------", ""});
    const std::vector<std::string> expected = {
        "Brd 7 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxT1:  P1 ",
        "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyT2:  P2 ",
        "r2                                 T3:  P3 ",
        "r3                                 T4:  P4 ",
        "r4                                 ",
        "r5                                 T6:  P6 ",
        "r6                                 T7:  P7 ",
        "r7                                 ",
        "r8                                 T9:  P9 ",
        "r9                                 T10: P10 ",
        "r10                                T11: P11 ",
        "r11                                T12: P12 ",
        "r12                                T13: P13 ",
        "r13                                ",
        "r14                                ",
        "--------",
        "",
    };
    EXPECT_EQ(Merge(lines), expected);
}

// A play line of nothing but control characters (DEL and NUL among them) and
// spaces is blank: it fills its diagram line without a label. Printable bytes
// above the ASCII range are not blank.
TEST(TextPlayMergeTest, ControlCharactersAloneMakeABlankTrick) {
    // The play lines are SA, two DEL and a space, NUL with 0x1F, then E9 and a space. They pair
    // with Brd 3, r1, r2 and r3, so only SA and E9 get labels, as T1 and T4. The blank line pads
    // r4 and the second separator pads the first one, which here is the last diagram line.
    const std::vector<std::string> expected = {
        "Brd 3                              T1:  SA ",
        "r1                                 ",
        "r2                                 ",
        "r3                                 T4:  \xE9 ",
        "r4                                 ",
        "--------                           ",
        "",
    };
    EXPECT_EQ(Merge({"Brd 3", "r1", "r2", "r3", "r4", "--------", "SA ", "\x7F\x7F ", std::string("\0\x1F", 2),
                     "\xE9 ", "", "--------", ""}),
              expected);
}

// More merged lines than the memo holds below the anchor: the extra ones vanish.
TEST(TextPlayMergeTest, MergeBeyondTheMemoDropsTheLine) {
    // Only Brd 2 and the first separator are held, so SA and SK label them and nothing is left for
    // SQ, the blank line or the second separator; after passes through unchanged.
    const std::vector<std::string> expected = {
        "Brd 2                              T1:  SA ",
        "--------                           T2:  SK ",
        "after",
    };
    EXPECT_EQ(Merge({"Brd 2", "--------", "SA ", "SK ", "SQ ", "", "--------", "after"}), expected);
}

}  // namespace
}  // namespace boardlark
