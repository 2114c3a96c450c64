// Inputs of several units: every hand of a hand-history file, every link of a
// link file, a link or standard input on the command line. Each unit must come
// out exactly as the same lin alone in a file does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "run/conversion_run.h"
#include "base/errors.h"
#include "base/text_io.h"
#include "child_process.h"
#include "link/link_decoder.h"
#include "run_boardlark.h"
#include "test_support.h"

namespace boardlark {
namespace {

using testing::ReadFileBytes;
using testing::RunBoardlark;
using testing::ScratchDir;

const std::string kBoard3 =
    "pn|a,b,c,d|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|rh||ah|Board 3|sv|e|mb|1S|mb|p|mb|p|"
    "mb|p|pg||pc|SA|pc|S2|pc|S3|pc|S4|pg||mc|7|";
const std::string kBoard4 =
    "pn|e,f,g,h|st||md|2S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|rh||ah|Board 4|sv|b|mb|1H|mb|p|mb|p|"
    "mb|p|pg||mc|8|";
// No board text, a redouble of a double, and empty items before the names.
const std::string kNoLabel =
    "st||pn|i,j,k,l|md|1S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|mb|2C|mb|d|mb|r|mb|p|mb|p|mb|p|pg||"
    "mc|9|";

struct Kind {
    OutputKind outputKind;
    bool play;
};
const Kind kKinds[] = {{OutputKind::kTextFile, true}, {OutputKind::kTextFile, false}, {OutputKind::kPbnFile, false}, {OutputKind::kDeepFinesse, false},
                       {OutputKind::kForumFullHand, true}, {OutputKind::kLinTourney, false}, {OutputKind::kLinTeaching, false}};

RunOptions Options(const Kind& kind) {
    RunOptions options;
    options.outputKind = kind.outputKind;
    options.includePlay = kind.play;
    return options;
}

// The output of a run over the input text, as a file; a failed run gives its
// message.
std::string Convert(const ScratchDir& dir, const std::string& input, const Kind& kind, int* boards = nullptr) {
    const std::string in = dir.Write("in.lin", input);
    const std::string out = dir.File("out");
    std::filesystem::remove(out);
    try {
        const RunResult result = RunConversion(in, out, Options(kind));
        if (boards != nullptr) *boards = result.boardsWritten;
    } catch (const BoardlarkError& error) {
        return std::string("failed: ") + error.what();
    }
    return ReadFileBytes(out);
}

// An input of several units against each unit alone in a file, for every kind:
// a unit that fails alone fails the whole run the same way.
void ExpectUnitsConvertAlone(const std::string& input, const std::vector<std::string>& alone) {
    ScratchDir dir;
    for (const Kind& kind : kKinds) {
        std::string expected;
        for (const std::string& unit : alone) {
            const std::string output = Convert(dir, unit, kind);
            if (output.rfind("failed: ", 0) == 0) {
                expected = output;
                break;
            }
            expected += output;
        }
        int boards = static_cast<int>(alone.size());
        EXPECT_EQ(Convert(dir, input, kind, &boards), expected) << input << " kind " << KindNumber(kind.outputKind);
        EXPECT_EQ(boards, static_cast<int>(alone.size())) << input;
    }
}

TEST(HandHistoryFile, EachRecordComesOutAsIfAloneInAFile) {
    ExpectUnitsConvertAlone(kBoard3 + "\n" + kBoard4 + "\n", {kBoard3 + "\n", kBoard4 + "\n"});
    // Blank lines and lines of other shapes stay with the record before them.
    ExpectUnitsConvertAlone(kBoard4 + "\r\n\r\n" + kNoLabel + "\r\n\r\nnt|note|\r\n" + kBoard3,
                            {kBoard4 + "\r\n\r\n", kNoLabel + "\r\n\r\nnt|note|\r\n", kBoard3});
    ExpectUnitsConvertAlone("\xEF\xBB\xBF" "mn||" + kBoard3 + "\n" + kBoard3 + "\n",
                            {"mn||" + kBoard3 + "\n", kBoard3 + "\n"});
}

TEST(HandHistoryFile, ARecordAfterAnotherFirstLineIsNoRecordOfItsOwn) {
    // A tournament file's names header and a record after a blank first line
    // stay where they are: the whole file is one unit, as a file always was.
    ScratchDir dir;
    const Kind pbn{OutputKind::kPbnFile, false};
    const std::string tournament =
        "vg|Cup,Venue,I,1,2,A,0,B,0|\nrs|3NS=,4SN-1|\npn|a,b,c,d,e,f,g,h|pg||\n"
        "qx|o1|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|n|mb|p|mb|p|mb|p|mb|p|pg||\n"
        "pn|i,j,k,l,m,n,o,p|pg||\n";
    int boards = 0;
    std::string joined = tournament;  // the header's names line glued to the board before it
    joined.erase(joined.rfind("\npn|"), 1);
    EXPECT_EQ(Convert(dir, tournament, pbn, &boards), Convert(dir, joined, pbn));
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(Convert(dir, "\n" + kBoard3 + "\n" + kBoard4, pbn, &boards),
              Convert(dir, "\n" + kBoard3 + kBoard4, pbn));
}

std::string Encoded(const std::string& lin) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char c : lin) {
        if (std::isalnum(c) != 0) {
            text += static_cast<char>(c);
        } else {
            text += '%';
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    return text;
}

const std::string kViewer = "https://www.bridgebase.com/tools/handviewer.html?";

TEST(LinkFile, EachLinkComesOutAsItsLinInAFile) {
    std::string board3Spaced = kBoard3;
    board3Spaced.replace(board3Spaced.find("Board 3"), 7, "Board+3");
    std::string partly = kBoard4;  // encoded from the deal on, as links often are
    const std::size_t deal = partly.find("st|");
    partly = partly.substr(0, deal) + Encoded(partly.substr(deal));
    ExpectUnitsConvertAlone(kViewer + "lin=" + board3Spaced + "\n", {kBoard3});
    ExpectUnitsConvertAlone("\n  " + kViewer + "bbo=y&lin=" + Encoded(kBoard3) + "&c=9\r\n\r\n" +
                                "http://www.bridgebase.com/tools/movie.html?lin=" + partly + "\n",
                            {kBoard3, kBoard4});
    // A link whose lin holds two records, then a line that is no link.
    ExpectUnitsConvertAlone(kViewer + "lin=" + Encoded(kBoard3 + "\n" + kBoard4) + "\nnt|note|\n",
                            {kBoard3 + "\n", kBoard4 + "\nnt|note|\n"});
}

TEST(LinkFile, ALinkWithoutLinFailsBeforeTheOutputIsMade) {
    ScratchDir dir;
    const std::string input =
        dir.Write("links.txt", kViewer + "lin=" + kBoard3 + "\n" + kViewer + "myhand=M-4-1234\n");
    EXPECT_THROW(RunConversion(input, dir.File("out.txt"), Options({OutputKind::kTextFile, false})), LinkWithoutLinError);
    EXPECT_EQ(dir.Listing(), std::vector<std::string>{"links.txt"});
}

TEST(CommandLine, ReadsALinkArgumentAndStandardInputToStandardOutput) {
    ScratchDir dir;
    const std::string file = dir.Write("hands.lin", kBoard3 + "\n" + kBoard4 + "\n");
    const std::string expected = Convert(dir, kBoard3 + "\n" + kBoard4 + "\n", {OutputKind::kPbnFile, false});

    const std::string link = kViewer + "bbo=y&lin=" + Encoded(kBoard3 + "\n" + kBoard4);
    const testing::Outcome fromLink = RunBoardlark({"convert", "--to", "pbn", link});
    EXPECT_EQ(fromLink.status, 0);
    EXPECT_EQ(fromLink.out, expected);
    EXPECT_EQ(fromLink.err, link.substr(0, 60) + "... -> standard output (2 boards)\n");

    const testing::Outcome refused = RunBoardlark({"convert", "--to", "pbn", "-o", dir.File("x.pbn"),
                                                   kViewer + "linurl=https://example.org/a.lin"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("boardlark: https://www.bridgebase.com/tools/handviewer.html?linurl=http...: ", 0),
              0u) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.pbn")));

    const testing::Outcome appending = RunBoardlark({"convert", "--to", "pbn", "--append", "-"});
    EXPECT_EQ(appending.status, 2);
    EXPECT_EQ(appending.err, "boardlark: --append needs -o OUTPUT when the input is '-' or a link\n"
                             "Run 'boardlark convert --help' for usage.\n");

    // Standard input from a file and from a pipe, in a child.
    const testing::ChildFaults toFile{-1, false, false, dir.Write("stdout.pbn", "")};
    const testing::ChildOutcome redirected = testing::RunInChild(toFile, [&] {
        const int in = open(file.c_str(), O_RDONLY);
        if (in < 0 || dup2(in, STDIN_FILENO) < 0) return testing::kCannotArrange;
        execl(BOARDLARK_PROGRAM, BOARDLARK_PROGRAM, "convert", "--to", "pbn", "-", static_cast<char*>(nullptr));
        return 127;
    });
    EXPECT_EQ(redirected.status, 0);
    EXPECT_EQ(redirected.err, "standard input -> standard output (2 boards)\n");
    EXPECT_EQ(ReadFileBytes(dir.File("stdout.pbn")), expected);

    const testing::ChildOutcome piped = testing::RunInChild({}, [&] {
        const std::string command = "cat '" + file + "' | " + BOARDLARK_PROGRAM + " convert --to pbn -q -o '" +
                                    dir.File("piped.pbn") + "' -";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(ReadFileBytes(dir.File("piped.pbn")), expected);
}

TEST(ConversionRun, ReportsTheShareReadAndStopsWhenCancelled) {
    ScratchDir dir;
    const std::string input = testing::CorpusPath("real/ab_84_boards.lin");
    RunOptions options = Options({OutputKind::kPbnFile, false});
    std::vector<double> shares;
    options.observer.reportProgress = [&shares](double share) { shares.push_back(share); };
    RunConversion(input, dir.File("all.pbn"), options);
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GT(shares.back(), 0.95);
    EXPECT_LE(shares.back(), 1.0);

    std::atomic<bool> cancel{false};
    options.observer.cancelRequested = &cancel;
    options.observer.reportProgress = [&cancel](double share) { if (share > 0.5) cancel = true; };
    EXPECT_THROW(RunConversion(input, dir.File("half.pbn"), options), RunCancelledError);
    const std::string half = ReadFileBytes(dir.File("half.pbn"));
    EXPECT_EQ(ReadFileBytes(dir.File("all.pbn")).compare(0, half.size(), half), 0);
    EXPECT_LT(half.size(), ReadFileBytes(dir.File("all.pbn")).size());

    // Cancelled while the input is still being checked: no output is made at all.
    cancel = true;
    options.observer.reportProgress = {};
    EXPECT_THROW(RunConversion(input, dir.File("none.pbn"), options), RunCancelledError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.pbn")));
}

// The checking pass over a large input moves the progress too, before the
// output gets anything: a text in memory is checked a megabyte at a time.
// Cancelled at the first share told, the run has written nothing.
TEST(ConversionRun, TheCheckingPassMovesTheProgress) {
    const std::string match = ReadFileBytes(testing::CorpusPath("real/ab_84_boards.lin"));
    std::string lin;
    while (lin.size() < (std::size_t{3} << 20)) lin += match;
    RunOptions options = Options({OutputKind::kPbnFile, false});
    std::atomic<bool> cancel{false};
    options.observer.cancelRequested = &cancel;
    double firstShare = -1;
    options.observer.reportProgress = [&](double share) {
        if (firstShare < 0) firstShare = share;
        cancel = true;
    };
    StringSink output;
    EXPECT_THROW(RunConversion(RunInput::FromText("match.lin", lin), output, options), RunCancelledError);
    EXPECT_GT(firstShare, 0);
    EXPECT_LT(firstShare, 0.2);
    EXPECT_EQ(output.Text().size(), 0U) << "bytes written before the cancel";
}

}  // namespace
}  // namespace boardlark
