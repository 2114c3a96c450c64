// Forum post boards: the hand-diagram tag of each kind, the auction grid kept in
// columns by no-break spaces, the play, the font tag, and the auction that runs
// on into the following lines of the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run/conversion_run.h"
#include "base/errors.h"
#include "lin/record_parser.h"
#include "scan_board_fixture.h"
#include "test_support.h"
#include "writers/forum_writer.h"

// One no-break space of the markup, for readable expected texts.
#define NB "&#160;"

namespace boardlark {
namespace {

using testing::ExampleBoard;
using testing::ReadBoard;
using testing::SetHand;
using testing::SetUpExampleBoard;
using testing::WriteBoardOfKind;

// The event header that makes a run's scoring match points.
constexpr const char* kMatchPointEvent = "vg|Club game,MP Pairs|";

RunOptions ForumOptions(OutputKind kind, bool courier, bool play) {
    RunOptions options;
    options.outputKind = kind;
    options.courierTag = courier;
    options.includePlay = play;
    return options;
}

std::string WriteExampleBoard(bool courier, bool play) {
    ConversionState state;
    StringSink out;
    SetUpExampleBoard(state, out);
    WriteBoardOfKind(state, ForumOptions(OutputKind::kForumFullHand, courier, play), out);
    return out.Text();
}

TEST(ForumWriterTest, WritesTheExampleBoard) {
    ConversionState state;
    StringSink out;
    SetUpExampleBoard(state, out);
    WriteBoardOfKind(state, ForumOptions(OutputKind::kForumFullHand, true, true), out);
    EXPECT_EQ(out.Text(),
              "[FONT=Courier]\r\n"
              "[FULLHAND=North,None,IMP,AKQ2,543,KJ2,876,43,8762,T943,T95,JT9,AKQ,8765,432,8765,JT9,AQ,AKQJ]"
              "[/FULLHAND]\r\n"
              "\r\n"
              "West  North East  South\r\n"
              "\r\n"
              "&#160;-&#160;&#160;&#160;&#160;&#160;1[Cl]!&#160;&#160;&#160;Dbl&#160;&#160;&#160;1[Sp]\r\n"
              "&#160;Pass&#160;&#160;2[Sp]&#160;&#160;&#160;&#160;Pass&#160;&#160;4[Sp]\r\n"
              "&#160;Pass&#160;&#160;Pass&#160;&#160;Pass&#160;&#160;\r\n"
              "\r\n"
              "D3 D2 D5 DA \r\n"
              "S5 S3 SA S9 \r\n"
              "C6 C2 CA C5 \r\n"
              "[/FONT]\r\n"
              "\r\n"
              "\r\n");
    EXPECT_EQ(state.CurrentLine.Position(), state.BoardTextStart);  // the writer leaves the board as read
}

TEST(ForumWriterTest, CourierAndPlayOptions) {
    EXPECT_EQ(WriteExampleBoard(false, true),
              "[FULLHAND=North,None,IMP,AKQ2,543,KJ2,876,43,8762,T943,T95,JT9,AKQ,8765,432,8765,JT9,AQ,AKQJ]"
              "[/FULLHAND]\r\n"
              "\r\n"
              "West  North East  South\r\n"
              "\r\n"
              NB "-" NB NB NB NB NB "1[Cl]!" NB NB NB "Dbl" NB NB NB "1[Sp]\r\n"
              NB "Pass" NB NB "2[Sp]" NB NB NB NB "Pass" NB NB "4[Sp]\r\n"
              NB "Pass" NB NB "Pass" NB NB "Pass" NB NB "\r\n"
              "\r\n"
              "D3 D2 D5 DA \r\n"
              "S5 S3 SA S9 \r\n"
              "C6 C2 CA C5 \r\n"
              "\r\n"
              "\r\n");
    // Without the play the closing font tag ends the last auction row.
    EXPECT_EQ(WriteExampleBoard(true, false),
              "[FONT=Courier]\r\n"
              "[FULLHAND=North,None,IMP,AKQ2,543,KJ2,876,43,8762,T943,T95,JT9,AKQ,8765,432,8765,JT9,AQ,AKQJ]"
              "[/FULLHAND]\r\n"
              "\r\n"
              "West  North East  South\r\n"
              "\r\n"
              NB "-" NB NB NB NB NB "1[Cl]!" NB NB NB "Dbl" NB NB NB "1[Sp]\r\n"
              NB "Pass" NB NB "2[Sp]" NB NB NB NB "Pass" NB NB "4[Sp]\r\n"
              NB "Pass" NB NB "Pass" NB NB "Pass" NB NB "[/FONT]\r\n"
              "\r\n"
              "\r\n");
    EXPECT_EQ(WriteExampleBoard(false, false),
              "[FULLHAND=North,None,IMP,AKQ2,543,KJ2,876,43,8762,T943,T95,JT9,AKQ,8765,432,8765,JT9,AQ,AKQJ]"
              "[/FULLHAND]\r\n"
              "\r\n"
              "West  North East  South\r\n"
              "\r\n"
              NB "-" NB NB NB NB NB "1[Cl]!" NB NB NB "Dbl" NB NB NB "1[Sp]\r\n"
              NB "Pass" NB NB "2[Sp]" NB NB NB NB "Pass" NB NB "4[Sp]\r\n"
              NB "Pass" NB NB "Pass" NB NB "Pass" NB NB "\r\n"
              "\r\n");
}

// Each kind shows its own hands in its own order; West's void in hearts is an
// empty field and the missing vulnerability leaves two commas in a row. West
// without hearts and East with the same four is no deal of 52 different
// cards: West's hand is set by hand over the one the line deals.
TEST(ForumWriterTest, TagLineOfEveryKind) {
    struct Case {
        OutputKind kind;
        const char* tagLine;
    };
    const Case cases[] = {
        {OutputKind::kForumFullHand,
         "[FULLHAND=West,,MP,AKQ2,543,KJ2,876,43,,T943,T95,JT9,AKQ,8765,432,8765,JT9,AQ,AKQJ][/FULLHAND]"},
        {OutputKind::kForumOneHand, "[ONEHAND=West,,MP,8765,JT9,AQ,AKQJ][/ONEHAND]"},
        {OutputKind::kForumLeftDummy, "[LEFTDUMMY=West,,MP,43,,T943,T95,8765,JT9,AQ,AKQJ][/LEFTDUMMY]"},
        {OutputKind::kForumRightDummy, "[RIGHTDUMMY=West,,MP,JT9,AKQ,8765,432,8765,JT9,AQ,AKQJ][/RIGHTDUMMY]"},
        {OutputKind::kForumPartnersNS, "[PARTNERSNS=West,,MP,AKQ2,543,KJ2,876,8765,JT9,AQ,AKQJ][/PARTNERSNS]"},
        {OutputKind::kForumPartnersEW, "[PARTNERSEW=West,,MP,43,,T943,T95,JT9,AKQ,8765,432][/PARTNERSEW]"},
    };
    for (const Case& c : cases) {
        ConversionState state;
        StringSink out;
        ExampleBoard board;
        board.header = kMatchPointEvent;
        board.dealer = '2';
        board.vulnerability = "";
        board.rest = "|mb|1n|mb|p|mb|p|mb|p|pg||pc|S2|";
        SetUpExampleBoard(state, out, board);
        SetHand(state, kWest, "43", "", "T943", "T95");
        WriteBoardOfKind(state, ForumOptions(c.kind, false, false), out);
        EXPECT_EQ(out.Text(), std::string(c.tagLine) +
                                  "\r\n"
                                  "\r\n"
                                  "West  North East  South\r\n"
                                  "\r\n"
                                  NB "1NT" NB NB NB "Pass" NB NB "Pass" NB NB "Pass\r\n"
                                  NB "\r\n"
                                  "\r\n")
            << "kind " << KindNumber(c.kind);
    }
}

// Three empty cells before South's column; South's call completes the row.
TEST(ForumWriterTest, DealerSouthLeadIn) {
    ConversionState state;
    StringSink out;
    ExampleBoard board;
    board.dealer = '1';
    board.rest = "|mb|p|mb|1h|mb|p|mb|p|mb|p|pg||";
    SetUpExampleBoard(state, out, board);
    WriteBoardOfKind(state, ForumOptions(OutputKind::kForumOneHand, false, true), out);
    EXPECT_EQ(out.Text(),
              "[ONEHAND=South,None,IMP,8765,JT9,AQ,AKQJ][/ONEHAND]\r\n"
              "\r\n"
              "West  North East  South\r\n"
              "\r\n"
              NB "-" NB NB NB NB NB "-" NB NB NB NB NB "-" NB NB NB NB NB "Pass\r\n"
              NB "1[He]" NB NB NB NB "Pass" NB NB "Pass" NB NB "Pass\r\n"
              NB "\r\n"
              "\r\n"
              "\r\n"
              "\r\n");
}

// "d" right after a level digit is the diamond strain, elsewhere a double; a
// redouble and a no-trump strain widen their cells; an auction that ends with
// a full row leaves the next row's lead alone on its line.
TEST(ForumWriterTest, DiamondOrDoubleAndCallWidths) {
    ConversionState state;
    StringSink out;
    ExampleBoard board;
    board.dealer = '2';
    board.rest = "|mb|1d|mb|d|mb|r|mb|p|mb|1n|mb|p|mb|p|mb|p|pg||";
    SetUpExampleBoard(state, out, board);
    WriteBoardOfKind(state, ForumOptions(OutputKind::kForumPartnersNS, false, false), out);
    EXPECT_EQ(out.Text(),
              "[PARTNERSNS=West,None,IMP,AKQ2,543,KJ2,876,8765,JT9,AQ,AKQJ][/PARTNERSNS]\r\n"
              "\r\n"
              "West  North East  South\r\n"
              "\r\n"
              NB "1[Di]" NB NB NB NB "Dbl" NB NB NB "RDbl" NB NB "Pass\r\n"
              NB "1NT" NB NB NB "Pass" NB NB "Pass" NB NB "Pass\r\n"
              NB "\r\n"
              "\r\n");
}

// Rotation "East": the internal East is shown as South, so the tag's North is
// the internal West, the dealer digit 3 (North) reads as East and "n" as EW.
TEST(ForumWriterTest, RotatedDeal) {
    ConversionState state;
    StringSink out;
    ReadBoard(state, out,
              std::string(kMatchPointEvent) +
                  "qx|o1|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|rh||ah|Board 1|sv|n|"
                  "mb|p|mb|1h|mb|p|mb|p|mb|p|pg||pc|ha|",
              3);
    WriteBoardOfKind(state, ForumOptions(OutputKind::kForumFullHand, false, true), out);
    EXPECT_EQ(out.Text(),
              "[FULLHAND=East,EW,MP,JT532,T9,QJ8,AJ8,94,Q8764,KT6,K97,AK8,A53,A932,QT6,Q76,KJ2,754,5432]"
              "[/FULLHAND]\r\n"
              "\r\n"
              "West  North East  South\r\n"
              "\r\n"
              NB "-" NB NB NB NB NB "-" NB NB NB NB NB "Pass" NB NB "1[He]\r\n"
              NB "Pass" NB NB "Pass" NB NB "Pass" NB NB "\r\n"
              "\r\n"
              "HA \r\n"
              "\r\n"
              "\r\n");
}

constexpr const char* kDealOne = "md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|";
constexpr const char* kBoardOneTag =
    "[FULLHAND=North,NS,IMP,AK8,A53,A932,QT6,JT532,T9,QJ8,AJ8,Q76,KJ2,754,5432,94,Q8764,KT6,K97][/FULLHAND]";

std::string ConvertToFullHand(const std::string& lin, int* boardsWritten) {
    testing::ScratchDir dir;
    const std::string input = dir.Write("readon.lin", lin);
    const RunResult result = RunConversion(input, dir.File("readon.txt"), ForumOptions(OutputKind::kForumFullHand, true, true));
    *boardsWritten = result.boardsWritten;
    return testing::ReadFileBytes(dir.File("readon.txt"));
}

// A board's auction ends with its own line, also when no card or page mark
// ends it: board 1 keeps its two calls, and the next line is a board of its own.
TEST(ForumWriterTest, AuctionEndsWithItsOwnLine) {
    int boards = 0;
    const std::string output = ConvertToFullHand(
        std::string("qx|o1|") + kDealOne + "sv|n|mb|1S|mb|p|\n" +
            "qx|o2|md|1SAKQ2H543DKJ2C876,S43H8762DT943CT95,SJT9HAKQD8765C432,|sv|o|mb|p|mb|p|pg||"
            "pc|D3|pc|D2|pc|D5|pc|DA|pc|S5|\n" +
            "qx|o3|md|4SAKQ2H543DKJ2C876,S43H8762DT943CT95,SJT9HAKQD8765C432,|sv|e|mb|p|mb|p|mb|p|mb|p|pg||\n",
        &boards);
    EXPECT_EQ(boards, 3);
    EXPECT_EQ(output, std::string("[FONT=Courier]\r\n") + kBoardOneTag +
                          "\r\n"
                          "\r\n"
                          "West  North East  South\r\n"
                          "\r\n"
                          NB "-" NB NB NB NB NB "1[Sp]" NB NB NB NB "Pass" NB NB "\r\n"
                          "\r\n"
                          "[/FONT]\r\n"
                          "\r\n"
                          "\r\n"
                          "[FONT=Courier]\r\n"
                          "[FULLHAND=South,None,IMP,JT9,AKQ,8765,432,43,8762,T943,T95,8765,JT9,AQ,AKQJ,AKQ2,543,KJ2,876][/FULLHAND]\r\n"
                          "\r\n"
                          "West  North East  South\r\n"
                          "\r\n"
                          NB "-" NB NB NB NB NB "-" NB NB NB NB NB "-" NB NB NB NB NB "Pass\r\n"
                          NB "Pass" NB NB "\r\n"
                          "\r\n"
                          "D3 D2 D5 DA \r\n"
                          "S5 \r\n"
                          "[/FONT]\r\n"
                          "\r\n"
                          "\r\n"
                          "[FONT=Courier]\r\n"
                          "[FULLHAND=East,EW,IMP,JT9,AKQ,8765,432,43,8762,T943,T95,8765,JT9,AQ,AKQJ,AKQ2,543,KJ2,876][/FULLHAND]\r\n"
                          "\r\n"
                          "West  North East  South\r\n"
                          "\r\n"
                          NB "-" NB NB NB NB NB "-" NB NB NB NB NB "Pass" NB NB "Pass\r\n"
                          NB "Pass" NB NB "Pass" NB NB "\r\n"
                          "\r\n"
                          "[/FONT]\r\n"
                          "\r\n"
                          "\r\n");
}

// The last line of the input: its auction ends at its first card, which is
// its play.
TEST(ForumWriterTest, LastBoardWithoutPageMarkKeepsItsLead) {
    int boards = 0;
    const std::string output = ConvertToFullHand(
        std::string("qx|o1|") + kDealOne + "sv|n|mb|1S|mb|p|\n" +
            "qx|o2|md|1SAKQ2H543DKJ2C876,S43H8762DT943CT95,SJT9HAKQD8765C432,|sv|o|mb|p|mb|p|pc|D3|\n",
        &boards);
    EXPECT_EQ(boards, 2);
    EXPECT_EQ(output, std::string("[FONT=Courier]\r\n") + kBoardOneTag +
                          "\r\n"
                          "\r\n"
                          "West  North East  South\r\n"
                          "\r\n"
                          NB "-" NB NB NB NB NB "1[Sp]" NB NB NB NB "Pass" NB NB "\r\n"
                          "\r\n"
                          "[/FONT]\r\n"
                          "\r\n"
                          "\r\n"
                          "[FONT=Courier]\r\n"
                          "[FULLHAND=South,None,IMP,JT9,AKQ,8765,432,43,8762,T943,T95,8765,JT9,AQ,AKQJ,AKQ2,543,KJ2,876][/FULLHAND]\r\n"
                          "\r\n"
                          "West  North East  South\r\n"
                          "\r\n"
                          NB "-" NB NB NB NB NB "-" NB NB NB NB NB "-" NB NB NB NB NB "Pass\r\n"
                          NB "Pass" NB NB "\r\n"
                          "\r\n"
                          "D3 \r\n"
                          "[/FONT]\r\n"
                          "\r\n"
                          "\r\n");
}

std::size_t CountOf(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

// Every real file to every forum kind: a run either succeeds, with one
// diagram tag (and one font tag pair) per board written, or fails with one of
// the run's own errors.
TEST(ForumWriterTest, EveryRealFileConvertsOrFailsCleanly) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(testing::CorpusPath("real")))
        if (entry.path().extension() == ".lin") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    const char* closings[] = {"][/FULLHAND]",  "][/ONEHAND]",    "][/LEFTDUMMY]",
                              "][/RIGHTDUMMY]", "][/PARTNERSNS]", "][/PARTNERSEW]"};
    testing::ScratchDir dir;
    const std::string output = dir.File("forum.txt");
    for (int number = KindNumber(OutputKind::kForumFullHand); number <= KindNumber(OutputKind::kForumPartnersEW);
         ++number) {
        const OutputKind kind = *KindOfNumber(number);
        for (const std::string& file : files) {
            for (const int rotation : {0, 3}) {
                for (const bool courier : {false, true}) {
                    for (const bool play : {false, true}) {
                        RunOptions options = ForumOptions(kind, courier, play);
                        options.rotation = rotation;
                        // A file without boards leaves an output that is there as it was.
                        std::filesystem::remove(output);
                        try {
                            const RunResult result = RunConversion(file, output, options);
                            const std::string text = testing::ReadFileBytes(output);
                            const auto boards = static_cast<std::size_t>(result.boardsWritten);
                            EXPECT_EQ(CountOf(text, closings[number - KindNumber(OutputKind::kForumFullHand)]), boards) << file;
                            EXPECT_EQ(CountOf(text, "[/FONT]\r\n"), courier ? boards : 0u) << file;
                        } catch (const BoardlarkError& error) {
                            SUCCEED() << file << ": " << error.what();
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace boardlark
