/*
 * Builds one single-hand record around a fixed deal, parses it into a ConversionState and writes
 * it through the writer of a chosen kind into a string sink. It then checks the tournament and
 * teaching lin lines that come out: the fourth hand is filled in, rotation moves only the hands,
 * and dealer and vulnerability come from the board number in the label.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "lin/record_parser.h"
#include "writers/output_kinds.h"

namespace boardlark {
namespace {

const char* const kDeal =
    "|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|rh||ah|Board 1|sv|n|mb|p|";

std::string WriteBoard(const std::string& label, OutputKind kind, int rotation = 0) {
    ConversionState state;
    StringSink sink;
    // The label follows "qx|o" unchanged, so the board number written is whatever the label holds,
    // even "" or "-1".
    state.CurrentLine.Assign("qx|o" + label + kDeal);
    // A false parse is reported as a test failure, but the write below still runs.
    EXPECT_TRUE(ParseRecordLine(state, rotation));
    WriterOptions options;
    options.outputKind = kind;
    MakeWriterOfKind(options, {sink})->Write(state);
    return sink.Text();
}

TEST(LinWriter, WorkedExampleTournamentAndTeaching) {
    EXPECT_EQ(WriteBoard("1", OutputKind::kLinTourney),
              "qx|1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|pg||\r\n");
    // The teaching kind keeps st, rh and ah. It writes an empty "mb||" and an "nt" item in place
    // of the recorded pass, and takes "-" from the board number rather than the recorded "n".
    EXPECT_EQ(WriteBoard("1", OutputKind::kLinTeaching),
              "qx|o1|st||rh||ah|Board 1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,"
              "SQ76HKJ2D754C5432|sv|-|mb||nt|pg||\r\n");
}

TEST(LinWriter, RotationTurnsHandsButNotDealerOrVulnerability) {
    // With rotation 2 the first hand written is the input's third, while the dealer digit 3 and
    // "sv|-" stay as for board 1.
    EXPECT_EQ(WriteBoard("1", OutputKind::kLinTeaching, 2),
              "qx|o1|st||rh||ah|Board 1|md|3SAK8HA53DA932CQT6,SQ76HKJ2D754C5432,S94HQ8764DKT6CK97,"
              "SJT532HT9DQJ8CAJ8|sv|-|mb||nt|pg||\r\n");
}

TEST(LinWriter, DealerAndVulnerabilityFollowTheBoardNumber) {
    struct Case {
        std::string label;
        std::string dealerAndVulnerability;  // digit, then letter
    };
    const Case cases[] = {
        {"16", "2e"}, {"17", "3-"}, {"0", "2e"}, {"05", "3n"}, {"2", "4n"}, {"3", "1e"}, {"4", "2b"},
        {"-1", "1n"},  // negative numbers read like their non-negative remainder (15)
    };
    for (const Case& c : cases) {
        const std::string line = WriteBoard(c.label, OutputKind::kLinTeaching);
        const std::string expectedHead = "qx|o" + c.label + "|st||rh||ah|Board " + c.label + "|md|" +
                                         c.dealerAndVulnerability[0] + "S94";
        EXPECT_EQ(line.substr(0, expectedHead.size()), expectedHead) << c.label;
        const std::string expectedTail = std::string("|sv|") + c.dealerAndVulnerability[1] + "|mb||nt|pg||\r\n";
        EXPECT_EQ(line.substr(line.size() - expectedTail.size()), expectedTail) << c.label;
    }
}

// An empty label is no integer, so the write throws and the message quotes the label between
// single quotes.
TEST(LinWriter, LabelThatIsNoNumberFails) {
    try {
        WriteBoard("", OutputKind::kLinTourney);
        FAIL() << "no error";
    } catch (const InvalidIntegerError& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid integer value");
    }
}

}  // namespace
}  // namespace boardlark
