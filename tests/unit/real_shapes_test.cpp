// Files that other programs write, and boards read item by item: each shape
// converted whole, as a user would meet it.
//   - A single-hand record whose title follows its vulnerability keeps its
//     board number, and its board item stands as an item of its own.
//   - A line that starts with a board item, or holds one, is a board, never a
//     single-hand record ("My Hands" downloads on one line, exports that put
//     their names first).
//   - "mb|", "pc|" and "an|" typed into a remark or an explanation are text.
//   - A board's result is found in the results list by its number.
//   - Every kind reads the auction and the play the board reader reads: a
//     call item cut short by the first card is no call.
#include <gtest/gtest.h>

#include <string>

#include "memory_run.h"
#include "run/conversion_run.h"
#include "test_support.h"

namespace boardlark {
namespace {

// One row of the table: the name streamed with a failing check, the whole file text fed to the
// converter, the output kind chosen for that run, and the exact text expected back, with its CRLF
// line ends and trailing spaces. A row therefore fails on any change of spacing, tag order or
// blank lines in a writer, not only on wrong values.
struct Shape {
    // Takes no part in the conversion; it only tells which row failed, since every row runs inside
    // the one test below.
    const char* name;
    // The whole input, which may hold several CRLF-ended lines; two rows can share one input, as
    // kRemarkHoldsItems does, so one file is checked through different writers.
    const char* lin;
    // Copied into RunOptions::outputKind for the row; it alone chooses which writer produces the
    // text.
    OutputKind kind;
    // Compared whole with EXPECT_EQ, so a writer that adds or drops a single trailing space or
    // empty line fails the row.
    const char* output;
};

// A remark that holds "mb|" between two calls, and an explanation that ends
// "pc|" between two cards.
constexpr const char* kRemarkHoldsItems =
    "vg|Cup,Final,I,1,2,Lions,0,Tigers,0|rs|2SS=,3SS-1,,|pn|Ann,Bob,Cat,Eve,Dan,Fay,Gus,Hal|\r\n"
    "qx|o1|md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|o|mb|P|mb|P|nt|roswolf: mb|pg||mb|1D|mb|1H|"
    "mb|1S|mb|P|mb|2S|mb|P|mb|P|mb|P|pc|H8|an|12-13 pc|pc|H3|pc|H5|pc|HK|mc|8|pg||\r\n";

// The deal of every shape: dealer North, three hands given, East the rest.
const Shape kShapes[] = {
    {"A single-hand record whose title follows its vulnerability keeps its number", "pn|Ann,Bob,Cat,Eve|md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|b|ah|Board 10|mb|P|mb|P|mb|1D|mb|1H|mb|1S|mb|P|mb|4S|mb|P|mb|P|mb|P|pc|H8|pc|H3|pc|H5|pc|HK|mc|10|\r\n",
     OutputKind::kPbnFile,
         "[Event \"History Hand\"]\r\n"
         "[Site \"\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"10\"]\r\n"
         "[West \"Bob\"]\r\n"
         "[North \"Cat\"]\r\n"
         "[East \"Eve\"]\r\n"
         "[South \"Ann\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"All\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:KT65.A643.AT73.7 7.QJT975.Q98.AQJ Q9842.K.6.KT9653 AJ3.82.KJ542.842\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Declarer \"N\"]\r\n"
         "[Contract \"4S\"]\r\n"
         "[Result \"10\"]\r\n"
         "[Score \"NS 620\"]\r\n"
         "[Auction \"N\"]\r\n"
         "Pass  Pass  1D    1H\r\n"
         "1S    Pass  4S    Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"E\"]\r\n"
         "H8 H3 H5 HK \r\n"
         "*\r\n"
         "\r\n"},
    {"...and the tournament kind reads it", "pn|Ann,Bob,Cat,Eve|md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|b|ah|Board 10|mb|P|mb|P|mb|1D|mb|1H|mb|1S|mb|P|mb|4S|mb|P|mb|P|mb|P|pc|H8|pc|H3|pc|H5|pc|HK|mc|10|\r\n",
     OutputKind::kLinTourney,
         "qx|10|md|4SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,SAJ3H82DKJ542C842|pg||\r\n"},
    {"A My Hands download on one line is read as its boards", "qx||pn|Ann,Bob,Cat,Eve|st||md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|o|ah|Board 68|mb|1N|mb|P|mb|P|mb|P|mc|7|pg||qx||pn|Dan,Fay,Gus,Hal|st||md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|n|ah|Board 69|mb|P|mb|P|mb|P|mb|P|pg||\r\n",
     OutputKind::kPbnFile,
         "[Event \"\"]\r\n"
         "[Site \"\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"68\"]\r\n"
         "[West \"Bob\"]\r\n"
         "[North \"Cat\"]\r\n"
         "[East \"Eve\"]\r\n"
         "[South \"Ann\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"None\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:KT65.A643.AT73.7 7.QJT975.Q98.AQJ Q9842.K.6.KT9653 AJ3.82.KJ542.842\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Declarer \"N\"]\r\n"
         "[Contract \"1NT\"]\r\n"
         "[Result \"7\"]\r\n"
         "[Score \"NS 90\"]\r\n"
         "[Auction \"N\"]\r\n"
         "1NT   Pass  Pass  Pass\r\n"
         "[Play \"E\"]\r\n"
         "*\r\n"
         "\r\n"
         "[Event \"\"]\r\n"
         "[Site \"\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"69\"]\r\n"
         "[West \"Fay\"]\r\n"
         "[North \"Gus\"]\r\n"
         "[East \"Hal\"]\r\n"
         "[South \"Dan\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"NS\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:KT65.A643.AT73.7 7.QJT975.Q98.AQJ Q9842.K.6.KT9653 AJ3.82.KJ542.842\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Score \"NS 0\"]\r\n"
         "[Auction \"N\"]\r\n"
         "Pass  Pass  Pass  Pass\r\n"
         "[Play \"\"]\r\n"
         "*\r\n"
         "\r\n"},
    {"An export that puts its names first is one board with its calls", "mn||pn|,,,|qx|o8,BOARD 8|rh||ah|Board 8|md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|0|\r\n"
         "mb|1S|mb|P|mb|2S|mb|P|mb|P|mb|P|pc|H8|pc|H3|pc|H5|pc|HK|\r\n",
     OutputKind::kTextFile,
         "Brd 8    Q9842\r\n"
         "North    K\r\n"
         "None     6\r\n"
         "         KT9653\r\n"
         "         \r\n"
         "7                AJ3\r\n"
         "QJT975           82\r\n"
         "Q98              KJ542\r\n"
         "AQJ              842\r\n"
         "                 \r\n"
         "         KT65\r\n"
         "         A643\r\n"
         "         AT73\r\n"
         "         7\r\n"
         "         \r\n"
         "\r\n"
         " W   N   E   S\r\n"
         "================\r\n"
         "     1S  P   2S\r\n"
         " P   P   P       \r\n"
         "--------\r\n"
         "\r\n"
         "--------\r\n"
         "\r\n"},
    {"Calls and cards typed into a remark or an explanation are text", kRemarkHoldsItems,
     OutputKind::kPbnFile,
         "[Event \"Cup\"]\r\n"
         "[Site \"Final\"]\r\n"
         "[Date \"\"]\r\n"
         "[HomeTeam \"Tigers\"]\r\n"
         "[VisitTeam \"Lions\"]\r\n"
         "[Board \"1\"]\r\n"
         "[West \"Bob\"]\r\n"
         "[North \"Cat\"]\r\n"
         "[East \"Eve\"]\r\n"
         "[South \"Ann\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"None\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:KT65.A643.AT73.7 7.QJT975.Q98.AQJ Q9842.K.6.KT9653 AJ3.82.KJ542.842\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Declarer \"S\"]\r\n"
         "[Contract \"2S\"]\r\n"
         "[Result \"8\"]\r\n"
         "[Score \"NS 110\"]\r\n"
         "[Auction \"N\"]\r\n"
         "Pass  Pass  1D    1H\r\n"
         "1S    Pass  2S    Pass\r\n"
         "Pass  Pass  \r\n"
         "[Play \"W\"]\r\n"
         "H5 HK H8 H3 \r\n"
         "*\r\n"
         "\r\n"},
    {"...and the Deep Finesse kind takes no card from the explanation",
     kRemarkHoldsItems,
     OutputKind::kDeepFinesse,
         "\r\n"
         "\r\n"
         "Deal: 1   Q9842 K 6 KT9653\r\n"
         "Contract: 2S   7 QJT975 Q98 AQJ       AJ3 82 KJ542 842  \r\n"
         "OnLead: W   KT65 A643 AT73 7\r\n"
         "Lead: H8 H3 H5 HK  \r\n"},
    {"Results are found by board number", "vg|Cup,Final,I,1,4,Lions,0,Tigers,0|rs|1NS=,1NS-1,2HN=,2HN+1,3CE=,3CE-1,4SW=,4SW-2|pn|Ann,Bob,Cat,Eve,Dan,Fay,Gus,Hal|\r\n"
         "qx|o2|md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|n|pg||\r\n"
         "qx|o2|pg||\r\n"
         "qx|c2|md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|n|pg||\r\n"
         "qx|o4|md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|b|pg||\r\n",
     OutputKind::kPbnFile,
         "[Event \"Cup\"]\r\n"
         "[Site \"Final\"]\r\n"
         "[Date \"\"]\r\n"
         "[HomeTeam \"Tigers\"]\r\n"
         "[VisitTeam \"Lions\"]\r\n"
         "[Board \"2\"]\r\n"
         "[West \"Bob\"]\r\n"
         "[North \"Cat\"]\r\n"
         "[East \"Eve\"]\r\n"
         "[South \"Ann\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"NS\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:KT65.A643.AT73.7 7.QJT975.Q98.AQJ Q9842.K.6.KT9653 AJ3.82.KJ542.842\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Declarer \"N\"]\r\n"
         "[Contract \"2H\"]\r\n"
         "[Result \"8\"]\r\n"
         "[Score \"NS 110\"]\r\n"
         "[Auction \"N\"]\r\n"
         "[Play \"E\"]\r\n"
         "*\r\n"
         "\r\n"
         "[Event \"Cup\"]\r\n"
         "[Site \"Final\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"2\"]\r\n"
         "[West \"Fay\"]\r\n"
         "[North \"Gus\"]\r\n"
         "[East \"Hal\"]\r\n"
         "[South \"Dan\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"NS\"]\r\n"
         "[Room \"Closed\"]\r\n"
         "[Deal \"S:KT65.A643.AT73.7 7.QJT975.Q98.AQJ Q9842.K.6.KT9653 AJ3.82.KJ542.842\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Declarer \"N\"]\r\n"
         "[Contract \"2H\"]\r\n"
         "[Result \"9\"]\r\n"
         "[Score \"NS 140\"]\r\n"
         "[Auction \"N\"]\r\n"
         "[Play \"E\"]\r\n"
         "*\r\n"
         "\r\n"
         "[Event \"Cup\"]\r\n"
         "[Site \"Final\"]\r\n"
         "[Date \"\"]\r\n"
         "[Board \"4\"]\r\n"
         "[West \"Bob\"]\r\n"
         "[North \"Cat\"]\r\n"
         "[East \"Eve\"]\r\n"
         "[South \"Ann\"]\r\n"
         "[Dealer \"N\"]\r\n"
         "[Vulnerable \"All\"]\r\n"
         "[Room \"Open\"]\r\n"
         "[Deal \"S:KT65.A643.AT73.7 7.QJT975.Q98.AQJ Q9842.K.6.KT9653 AJ3.82.KJ542.842\"]\r\n"
         "[Scoring \"IMP\"]\r\n"
         "[Declarer \"W\"]\r\n"
         "[Contract \"4S\"]\r\n"
         "[Result \"10\"]\r\n"
         "[Score \"NS -620\"]\r\n"
         "[Auction \"N\"]\r\n"
         "[Play \"N\"]\r\n"
         "*\r\n"
         "\r\n"},
    {"An empty label takes the title after an empty vulnerability", "qx||st||md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv||rh||ah|Board 7|sv|o|mb|1N|mb|P|mb|P|mb|P|pg||\r\n",
     OutputKind::kLinTourney,
         "qx|7|md|1SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,SAJ3H82DKJ542C842|pg||\r\n"},
    {"A call item cut short by the first card is no call: the card is the lead", "qx|o1|md|3SKT65HA643DAT73C7,S7HQJT975DQ98CAQJ,SQ9842HKD6CKT9653,|sv|o|mb|1N|mb|P|mb|P|mb|P|pg||mb|pc|H8|pc|H3|pc|H5|pc|HK|mc|7|\r\n",
     OutputKind::kTextFile,
         "Brd 1    Q9842\r\n"
         "North    K\r\n"
         "None     6\r\n"
         "         KT9653\r\n"
         "         \r\n"
         "7                AJ3\r\n"
         "QJT975           82\r\n"
         "Q98              KJ542\r\n"
         "AQJ              842\r\n"
         "                 \r\n"
         "         KT65\r\n"
         "         A643\r\n"
         "         AT73\r\n"
         "         7\r\n"
         "         \r\n"
         "\r\n"
         " W   N   E   S\r\n"
         "================\r\n"
         "     1NT P   P\r\n"
         " P       \r\n"
         "--------\r\n"
         "\r\n"
         "--------\r\n"
         "\r\n"},
};

// Runs every row in one test with EXPECT rather than ASSERT, so a failing shape does not hide
// later ones. In the results row, for example, the list
// "1NS=,1NS-1,2HN=,2HN+1,3CE=,3CE-1,4SW=,4SW-2" is found by board number, two entries per board:
// board 2 open takes the third entry 2HN= (Result 8, NS 110), board 2 closed the fourth 2HN+1
// (Result 9, NS 140), board 4 open the seventh 4SW= (NS -620). The bare "qx|o2|pg||" line has no
// deal and adds no board to the output.
TEST(RealFileShapes, EachConvertsWhole) {
    // Each row is converted on its own, so the single-hand record's "ah|Board 10" after "sv|b"
    // must give Board "10" and Vulnerable "All" by itself, and the same input in the tournament
    // kind must give "qx|10|".
    for (const Shape& shape : kShapes) {
        // A fresh RunOptions per row keeps one row's settings from reaching the next; every field
        // except outputKind stays at its default.
        RunOptions options;
        options.outputKind = shape.kind;
        // ConvertInMemory converts the text with no files involved and only its text field is
        // compared; the row name follows the failure message so the row can be found.
        EXPECT_EQ(testing::ConvertInMemory(shape.lin, options).text, shape.output) << shape.name;
    }
}

}  // namespace
}  // namespace boardlark
