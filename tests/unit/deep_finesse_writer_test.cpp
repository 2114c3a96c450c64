// Deep Finesse records as written for lin lines read by the record parser, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lin/record_parser.h"
#include "writers/output_kinds.h"

namespace boardlark {
namespace {

// Internal hands: South 94.Q8764.KT6.K97, West JT532.T9.QJ8.AJ8,
// North AK8.A53.A932.QT6, East (implied) Q76.KJ2.754.5432. Dealer North.
const std::string kDeal = "md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|";

// Lines go through the record parser and the Deep Finesse writer as in a run.
std::string WriteRecords(const std::vector<std::string>& lines, int rotation = 0) {
    ConversionState state;
    StringSink out;
    ResetForRun(state);
    WriterOptions options;
    options.outputKind = OutputKind::kDeepFinesse;
    options.rotation = rotation;
    const std::unique_ptr<KindWriter> writer = MakeWriterOfKind(options, {out});
    for (const std::string& line : lines) {
        state.CurrentLine.Assign(line);
        if (ParseRecordLine(state, rotation)) writer->Write(state);
    }
    return out.Text();
}

// The auction is passed over; a claim after two cards of the third trick
// leaves those two cards with one space each.
TEST(DeepFinesseWriter, FullRecordWithClaimAfterTwoCards) {
    EXPECT_EQ(WriteRecords({"rs|3NN=|",
                            "qx|o1|" + kDeal + "sv|n|mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||"
                            "pc|S6|pc|S4|pc|S2|pc|SA|pg||pc|H3|pc|H2|pc|HQ|pc|H9|pg||pc|DK|pc|D8|mc|9|"}),
              "\r\n"
              "\r\n"
              "Deal: 1   AK8 A53 A932 QT6\r\n"
              "Contract: 3NT   JT532 T9 QJ8 AJ8       Q76 KJ2 754 5432  \r\n"
              "OnLead: E   94 Q8764 KT6 K97\r\n"
              "Lead: S6 S4 S2 SA  H3 H2 HQ H9  DK D8 \r\n");
}

// A complete play, then a board without any card and without a result: every
// record starts with its two empty lines.
TEST(DeepFinesseWriter, FiftyTwoCardsThenNoPlay) {
    std::string play = "pg||";
    for (const char rank : std::string("AKQJT98765432"))
        for (const char suit : std::string("CSHD")) play += std::string("pc|") + suit + rank + "|";
    EXPECT_EQ(WriteRecords({"rs|7NSX-13,P|",
                            "qx|o5|md|1DAKQJT98765432,CAKQJT98765432,SAKQJT98765432,|sv|b|mb|7N|mb|d|mb|p|mb|p|"
                            "mb|p|" + play,
                            "qx|c5|" + kDeal + "sv|b|mb|p|mb|p|mb|p|mb|p|pg||",
                            "qx|o6|" + kDeal + "sv|b|mb|p|mb|p|mb|p|mb|p|pg||"}),
              "\r\n"
              "\r\n"
              "Deal: 5   AKQJT98765432   \r\n"
              "Contract: 7NTX      AKQJT98765432        AKQJT98765432    \r\n"
              "OnLead: W     AKQJT98765432 \r\n"
              "Lead: CA SA HA DA  CK SK HK DK  CQ SQ HQ DQ  CJ SJ HJ DJ  CT ST HT DT  C9 S9 H9 D9  "
              "C8 S8 H8 D8  C7 S7 H7 D7  C6 S6 H6 D6  C5 S5 H5 D5  C4 S4 H4 D4  C3 S3 H3 D3  "
              "C2 S2 H2 D2  \r\n"
              "\r\n"
              "\r\n"
              "Deal: 5   AK8 A53 A932 QT6\r\n"
              "Contract:    JT532 T9 QJ8 AJ8       Q76 KJ2 754 5432  \r\n"
              "OnLead:    94 Q8764 KT6 K97\r\n"
              "Lead: \r\n"
              "\r\n"
              "\r\n"
              "Deal: 6   AK8 A53 A932 QT6\r\n"
              "Contract:    JT532 T9 QJ8 AJ8       Q76 KJ2 754 5432  \r\n"
              "OnLead:    94 Q8764 KT6 K97\r\n"
              "Lead: \r\n");
}

// Rotation "East": the input's West is shown at North (void in hearts), its
// South and North at West and East, its East at South. Lower-case cards are
// written upper-cased.
TEST(DeepFinesseWriter, RotationEastVoidAndLowerCaseCards) {
    EXPECT_EQ(WriteRecords({"rs|3NN=|",
                            "qx|o7|md|3S94HQ8764DKT6CK97,SJT532DQJ8CAJ854,SAK8HA53DA932CQT6,|sv|o|mb|3N|mb|p|"
                            "mb|p|mb|p|pg||pc|s6|pc|s4|"},
                           3),
              "\r\n"
              "\r\n"
              "Deal: 7   JT532  QJ8 AJ854\r\n"
              "Contract: 3NT   94 Q8764 KT6 K97       AK8 A53 A932 QT6  \r\n"
              "OnLead: S   Q76 KJT92 754 32\r\n"
              "Lead: S6 S4 \r\n");
}

}  // namespace
}  // namespace boardlark
