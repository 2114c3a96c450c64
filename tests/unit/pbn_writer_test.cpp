// PBN games as written for lin lines read by the record parser, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "lin/record_parser.h"
#include "writers/output_kinds.h"

namespace boardlark {
namespace {

// Internal hands: South 94.Q8764.KT6.K97, West JT532.T9.QJ8.AJ8,
// North AK8.A53.A932.QT6, East (implied) Q76.KJ2.754.5432. Dealer North.
const std::string kDeal = "md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|";
const std::string kUnturnedDeal =
    "[Deal \"S:94.Q8764.KT6.K97 JT532.T9.QJ8.AJ8 AK8.A53.A932.QT6 Q76.KJ2.754.5432\"]\r\n";
const std::string kHeader =
    "vg|Cup,Venue,I,1,16,Lions,0,Tigers,0|rs|3NN=,4SW-1|pn|Sam,Wes,Nat,Eve,Sue,Wil,Ned,Eva|";

// Lines go through the record parser and the PBN writer as in a run.
class PbnRun {
public:
    explicit PbnRun(int rotation = 0) : rotation_(rotation) {
        ResetForRun(state_);
        options_.outputKind = OutputKind::kPbnFile;
        options_.rotation = rotation;
        writer_ = MakeWriterOfKind(options_, {out_});
    }

    const std::string& Write(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            state_.CurrentLine.Assign(line);
            if (ParseRecordLine(state_, rotation_)) writer_->Write(state_);
        }
        return out_.Text();
    }

    const std::string& Text() const { return out_.Text(); }

private:
    int rotation_;
    ConversionState state_;
    StringSink out_;
    WriterOptions options_;
    std::unique_ptr<KindWriter> writer_;
};

TEST(PbnWriter, FullGameWithAlertAndClaimMidTrick) {
    PbnRun run;
    run.Write({kHeader,
               "qx|o1|st||" + kDeal + "rh||ah|Board 1|sv|n|mb|1N!|an|15-17|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||"
               "pc|S6|pc|S4|pc|S2|pc|SA|pg||pc|H3|pc|H2|pc|HQ|pc|H9|pg||pc|DK|pc|D8|mc|9|"});
    EXPECT_EQ(run.Text(),
              "[Event \"Cup\"]\r\n"
              "[Site \"Venue\"]\r\n"
              "[Date \"\"]\r\n"
              "[HomeTeam \"Tigers\"]\r\n"
              "[VisitTeam \"Lions\"]\r\n"
              "[Board \"1\"]\r\n"
              "[West \"Wes\"]\r\n"
              "[North \"Nat\"]\r\n"
              "[East \"Eve\"]\r\n"
              "[South \"Sam\"]\r\n"
              "[Dealer \"N\"]\r\n"
              "[Vulnerable \"NS\"]\r\n"
              "[Room \"Open\"]\r\n" +
                  kUnturnedDeal +
                  "[Scoring \"IMP\"]\r\n"
                  "[Declarer \"N\"]\r\n"
                  "[Contract \"3NT\"]\r\n"
                  "[Result \"9\"]\r\n"
                  "[Score \"NS 600\"]\r\n"
                  "[Auction \"N\"]\r\n"
                  "1NT!  Pass  3NT   Pass\r\n"
                  "Pass  Pass  \r\n"
                  "[Play \"E\"]\r\n"
                  "S6 S4 S2 SA \r\n"
                  "H2 HQ H9 H3 \r\n"
                  "-  DK D8 -  \r\n"
                  "*\r\n"
                  "\r\n");
}

// The open room passes four times; the closed room of the same board has five
// calls, no "|pg|" and no play, and its game carries no team tags.
TEST(PbnWriter, PassedOutGameThenClosedRoomWithoutTeamTags) {
    PbnRun run;
    run.Write({"vg|Cup,Venue,I,1,16,Lions,0,Tigers,0|rs|PASS,1HE=|pn|Sam,Wes,Nat,Eve,Sue,Wil,Ned,Eva|",
               "qx|o1|" + kDeal + "sv|n|mb|p|mb|p|mb|p|mb|p|pg||",
               "qx|c1|" + kDeal + "sv|n|mb|p|mb|1H|mb|p|mb|p|mb|p|"});
    EXPECT_EQ(run.Text(),
              "[Event \"Cup\"]\r\n"
              "[Site \"Venue\"]\r\n"
              "[Date \"\"]\r\n"
              "[HomeTeam \"Tigers\"]\r\n"
              "[VisitTeam \"Lions\"]\r\n"
              "[Board \"1\"]\r\n"
              "[West \"Wes\"]\r\n"
              "[North \"Nat\"]\r\n"
              "[East \"Eve\"]\r\n"
              "[South \"Sam\"]\r\n"
              "[Dealer \"N\"]\r\n"
              "[Vulnerable \"NS\"]\r\n"
              "[Room \"Open\"]\r\n" +
                  kUnturnedDeal +
                  "[Scoring \"IMP\"]\r\n"
                  "[Score \"NS 0\"]\r\n"
                  "[Auction \"N\"]\r\n"
                  "Pass  Pass  Pass  Pass\r\n"
                  "[Play \"\"]\r\n"
                  "*\r\n"
                  "\r\n"
                  "[Event \"Cup\"]\r\n"
                  "[Site \"Venue\"]\r\n"
                  "[Date \"\"]\r\n"
                  "[Board \"1\"]\r\n"
                  "[West \"Wil\"]\r\n"
                  "[North \"Ned\"]\r\n"
                  "[East \"Eva\"]\r\n"
                  "[South \"Sue\"]\r\n"
                  "[Dealer \"N\"]\r\n"
                  "[Vulnerable \"NS\"]\r\n"
                  "[Room \"Closed\"]\r\n" +
                  kUnturnedDeal +
                  "[Scoring \"IMP\"]\r\n"
                  "[Declarer \"E\"]\r\n"
                  "[Contract \"1H\"]\r\n"
                  "[Result \"7\"]\r\n"
                  "[Score \"NS -80\"]\r\n"
                  "[Auction \"N\"]\r\n"
                  "Pass  1H    Pass  Pass\r\n"
                  "Pass  \r\n"
                  "[Play \"S\"]\r\n"
                  "*\r\n"
                  "\r\n");
}

// No results list: empty outcome tags and no leader, so the trick columns
// start from West. "1NT" leaves its "T" at the head of the next cell. A card
// without a suit letter takes the suit of the card before it, and is not
// placed when no card before it named a suit.
TEST(PbnWriter, BoardWithoutResultEntry) {
    PbnRun run;
    run.Write({"qx|o1|" + kDeal + "sv|o|mb|1NT|mb|p|mb|p|mb|p|pg||pc|xA|pc|H5|pc|x2|pc|HQ|pc|D2|"});
    EXPECT_EQ(run.Text(),
              "[Event \"\"]\r\n"
              "[Site \"\"]\r\n"
              "[Date \"\"]\r\n"
              "[Board \"1\"]\r\n"
              "[West \"\"]\r\n"
              "[North \"\"]\r\n"
              "[East \"\"]\r\n"
              "[South \"\"]\r\n"
              "[Dealer \"N\"]\r\n"
              "[Vulnerable \"None\"]\r\n"
              "[Room \"Open\"]\r\n" +
                  kUnturnedDeal +
                  "[Scoring \"IMP\"]\r\n"
                  "[Declarer \"\"]\r\n"
                  "[Contract \"\"]\r\n"
                  "[Result \"\"]\r\n"
                  "[Score \"NS \"]\r\n"
                  "[Auction \"N\"]\r\n"
                  "1NT   TPass  Pass  Pass\r\n"
                  "[Play \"\"]\r\n"
                  "-  H5 X2 HQ \r\n"
                  "-  D2 -  -  \r\n"
                  "*\r\n"
                  "\r\n");
}

// A lower-case "p" entry is passed out too: no outcome tags, no leader, and
// the trick columns start from West. Calls take the PBN texts and widths.
// Cards: S6 (East) is overwritten in the same trick by C2 (East); SZ and the
// suitless "4|" are held by nobody and leave their slots empty.
TEST(PbnWriter, LowerCasePassOutWithCallTextsAndUnheldCards) {
    PbnRun run;
    run.Write({"rs|p|", "qx|o1|" + kDeal + "sv|o|mb|1N!|mb|1s|mb|1d|mb|d|mb|r|mb|p|mb|p!|mb|7N|mb|1NT|mb|2C|pg||"
                        "pc|s6|pc|SZ|pc|4|pc|C2|pc|H3|"});
    EXPECT_EQ(run.Text(),
              "[Event \"\"]\r\n"
              "[Site \"\"]\r\n"
              "[Date \"\"]\r\n"
              "[Board \"1\"]\r\n"
              "[West \"\"]\r\n"
              "[North \"\"]\r\n"
              "[East \"\"]\r\n"
              "[South \"\"]\r\n"
              "[Dealer \"N\"]\r\n"
              "[Vulnerable \"None\"]\r\n"
              "[Room \"Open\"]\r\n" +
                  kUnturnedDeal +
                  "[Scoring \"IMP\"]\r\n"
                  "[Score \"NS 0\"]\r\n"
                  "[Auction \"N\"]\r\n"
                  "1NT!  1S    1D    X\r\n"
                  "XX    Pass  Pass! 7NT\r\n"
                  "1NT   T2C    \r\n"
                  "[Play \"\"]\r\n"
                  "-  -  C2 -  \r\n"
                  "-  H3 -  -  \r\n"
                  "*\r\n"
                  "\r\n");
}

// Rotation "North": the internal North is shown as South. Internal East
// leads, so the columns start at displayed West, and the second trick, led
// from displayed South, keeps the same column order. Quotes and backslashes
// in tag values are escaped.
TEST(PbnWriter, RotationNorthWithEscapedValues) {
    PbnRun run(2);
    run.Write({"vg|Say \"hi\" \\ bye,C:\\dir|rs|3NN=|pn|Sam,Wes,Nat,Eve|",
               "qx|o1|" + kDeal + "sv|n|mb|3N|mb|p|mb|p|mb|p|pg||"
               "pc|S6|pc|S4|pc|S2|pc|SA|pc|D2|pc|D4|pc|DK|pc|D8|"});
    EXPECT_EQ(run.Text(),
              "[Event \"Say \\\"hi\\\" \\\\ bye\"]\r\n"
              "[Site \"C:\\\\dir\"]\r\n"
              "[Date \"\"]\r\n"
              "[Board \"1\"]\r\n"
              "[West \"Eve\"]\r\n"
              "[North \"Sam\"]\r\n"
              "[East \"Wes\"]\r\n"
              "[South \"Nat\"]\r\n"
              "[Dealer \"S\"]\r\n"
              "[Vulnerable \"NS\"]\r\n"
              "[Room \"Open\"]\r\n"
              "[Deal \"S:AK8.A53.A932.QT6 Q76.KJ2.754.5432 94.Q8764.KT6.K97 JT532.T9.QJ8.AJ8\"]\r\n"
              "[Scoring \"IMP\"]\r\n"
              "[Declarer \"S\"]\r\n"
              "[Contract \"3NT\"]\r\n"
              "[Result \"9\"]\r\n"
              "[Score \"NS 600\"]\r\n"
              "[Auction \"S\"]\r\n"
              "3NT   Pass  Pass  Pass\r\n"
              "[Play \"W\"]\r\n"
              "S6 S4 S2 SA \r\n"
              "D4 DK D8 D2 \r\n"
              "*\r\n"
              "\r\n");
}

// Thirteen full tricks give thirteen rows. With one suit in each hand the
// column of every card is plain: West clubs, North spades, East hearts,
// South diamonds; West leads against South's 7NT.
TEST(PbnWriter, ThirteenTricks) {
    std::string play = "pg||";
    for (const char rank : std::string("AKQJT98765432"))
        for (const char suit : std::string("CSHD")) play += std::string("pc|") + suit + rank + "|";
    PbnRun run;
    run.Write({"rs|7NS-13|",
               "qx|o5|md|1DAKQJT98765432,CAKQJT98765432,SAKQJT98765432,|sv|b|mb|7N|mb|p|mb|p|mb|p|" + play});
    EXPECT_EQ(run.Text(),
              "[Event \"\"]\r\n"
              "[Site \"\"]\r\n"
              "[Date \"\"]\r\n"
              "[Board \"5\"]\r\n"
              "[West \"\"]\r\n"
              "[North \"\"]\r\n"
              "[East \"\"]\r\n"
              "[South \"\"]\r\n"
              "[Dealer \"S\"]\r\n"
              "[Vulnerable \"All\"]\r\n"
              "[Room \"Open\"]\r\n"
              "[Deal \"S:..AKQJT98765432. ...AKQJT98765432 AKQJT98765432... .AKQJT98765432..\"]\r\n"
              "[Scoring \"IMP\"]\r\n"
              "[Declarer \"S\"]\r\n"
              "[Contract \"7NT\"]\r\n"
              "[Result \"0\"]\r\n"
              "[Score \"NS -1300\"]\r\n"
              "[Auction \"S\"]\r\n"
              "7NT   Pass  Pass  Pass\r\n"
              "[Play \"W\"]\r\n"
              "CA SA HA DA \r\n"
              "CK SK HK DK \r\n"
              "CQ SQ HQ DQ \r\n"
              "CJ SJ HJ DJ \r\n"
              "CT ST HT DT \r\n"
              "C9 S9 H9 D9 \r\n"
              "C8 S8 H8 D8 \r\n"
              "C7 S7 H7 D7 \r\n"
              "C6 S6 H6 D6 \r\n"
              "C5 S5 H5 D5 \r\n"
              "C4 S4 H4 D4 \r\n"
              "C3 S3 H3 D3 \r\n"
              "C2 S2 H2 D2 \r\n"
              "*\r\n"
              "\r\n");
}

// A tag whose value cannot be computed is left out and ends the run; the
// tags before it stay.
TEST(PbnWriter, UnreadableEntryStopsAtTheFailingTag) {
    struct Case {
        const char* entry;
        const char* tagsBeforeFailure;
        const char* message;
    };
    const Case cases[] = {
        {"ANEX", "[Declarer \"E\"]\r\n[Contract \"ANTX\"]\r\n", "'A' is not a valid integer value"},
        {"3NE", "[Declarer \"\"]\r\n[Contract \"\"]\r\n[Result \"\"]\r\n", "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        PbnRun run;
        try {
            run.Write({std::string("rs|") + c.entry + "|", "qx|o1|" + kDeal + "sv|o|mb|p|pg||"});
            ADD_FAILURE() << c.entry << " did not fail";
        } catch (const InvalidIntegerError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(run.Text(),
                  "[Event \"\"]\r\n"
                  "[Site \"\"]\r\n"
                  "[Date \"\"]\r\n"
                  "[Board \"1\"]\r\n"
                  "[West \"\"]\r\n"
                  "[North \"\"]\r\n"
                  "[East \"\"]\r\n"
                  "[South \"\"]\r\n"
                  "[Dealer \"N\"]\r\n"
                  "[Vulnerable \"None\"]\r\n"
                  "[Room \"Open\"]\r\n" +
                      kUnturnedDeal + "[Scoring \"IMP\"]\r\n" + c.tagsBeforeFailure)
            << c.entry;
    }
}

}  // namespace
}  // namespace boardlark
