// The plain-text board: diagram, auction rows and play lines, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "scan_board_fixture.h"
#include "writers/text_writer.h"

namespace boardlark {
namespace {

using testing::ExampleBoard;
using testing::ReadBoard;
using testing::SetHand;
using testing::SetUpExampleBoard;
using testing::WriteBoardOfKind;

WriterOptions WithPlay(bool includePlay) {
    WriterOptions options;
    options.outputKind = OutputKind::kTextFile;
    options.includePlay = includePlay;
    return options;
}

TEST(TextWriterTest, WritesTheExampleBoardWithPlay) {
    ConversionState state;
    StringSink out;
    SetUpExampleBoard(state, out);
    WriteBoardOfKind(state, WithPlay(true), out);
    EXPECT_EQ(out.Text(),
              "Brd 1    AKQ2\r\n"
              "North    543\r\n"
              "None     KJ2\r\n"
              "         876\r\n"
              "         Ann\r\n"
              "43               JT9\r\n"
              "8762             AKQ\r\n"
              "T943             8765\r\n"
              "T95              432\r\n"
              "Dee              Bob\r\n"
              "         8765\r\n"
              "         JT9\r\n"
              "         AQ\r\n"
              "         AKQJ\r\n"
              "         Cid\r\n"
              "\r\n"
              " W   N   E   S\r\n"
              "================\r\n"
              "     1C! X   1S\r\n"
              " P   2S  P   4S\r\n"
              " P   P   P       \r\n"
              "--------\r\n"
              "D3 D2 D5 DA \r\n"
              "S5 S3 SA S9 \r\n"
              "C6 C2 CA C5 \r\n"
              "\r\n"
              "--------\r\n"
              "\r\n");
    EXPECT_EQ(state.CurrentLine.Position(), state.BoardTextStart);  // the writer leaves the board as read
}

// Rotation "West": the internal East hand is shown at North, South at East,
// West at South and North (void in hearts) at West. No names were read, the
// label is exactly five characters, the vulnerability is empty, and the
// auction ends with South's call. The dealer digit 3 (North) reads as West.
// North's void with six diamonds is no hand of a deal of 52 different cards:
// it is set by hand over the one the line deals.
TEST(TextWriterTest, RotatedBoardWithMissingDataAndNoPlay) {
    ConversionState state;
    StringSink out;
    ReadBoard(state, out,
              "qx|o12345|md|3S8765HJT9DAQCAKQJ,S43H8762DT943CT95,SAKQ2H543DKJ2C876,|sv||"
              "mb|p|mb|p|mb|p|mb|p|pg||pc|SA|",
              1);
    SetHand(state, kNorth, "AKQ2", "", "KJ2543", "876");
    WriteBoardOfKind(state, WithPlay(false), out);
    EXPECT_EQ(out.Text(),
              "Brd 12345JT9\r\n"
              "West     AKQ\r\n"
              "         8765\r\n"
              "         432\r\n"
              "         \r\n"
              "AKQ2             8765\r\n"
              "                 JT9\r\n"
              "KJ2543           AQ\r\n"
              "876              AKQJ\r\n"
              "                 \r\n"
              "         43\r\n"
              "         8762\r\n"
              "         T943\r\n"
              "         T95\r\n"
              "         \r\n"
              "\r\n"
              " W   N   E   S\r\n"
              "================\r\n"
              " P   P   P   P\r\n"
              " \r\n"
              " \r\n"
              "--------\r\n"
              "\r\n"
              "--------\r\n"
              "\r\n");
}

TEST(TextWriterTest, AuctionRowsFollowTheDealer) {
    struct Case {
        const char* dealer;
        char dealerDigit;
        const char* auctionAndSeparator;
    };
    const Case cases[] = {
        {"West", '2', " 1S  P   P   P\r\n \r\n \r\n--------\r\n"},
        {"South", '1', "             1S\r\n P   P   P       \r\n--------\r\n"},
        {"East", '4', "         1S  P\r\n P   P       \r\n--------\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dealer);
        ConversionState state;
        StringSink out;
        ExampleBoard board;
        board.dealer = c.dealerDigit;
        board.rest = "|mb|1S|mb|p|mb|p|mb|p|pg||pc|SA|pc|S2|";
        SetUpExampleBoard(state, out, board);
        ASSERT_EQ(state.Dealer, c.dealer);
        WriteBoardOfKind(state, WithPlay(true), out);
        const std::string& text = out.Text();
        const std::string header = " W   N   E   S\r\n================\r\n";
        const std::size_t auctionStart = text.find(header);
        ASSERT_NE(auctionStart, std::string::npos);
        EXPECT_EQ(text.substr(auctionStart + header.size()),
                  std::string(c.auctionAndSeparator) + "SA S2 \r\n\r\n--------\r\n\r\n");
    }
}

}  // namespace
}  // namespace boardlark
