/*
 * Drives the boardlark command line through RunBoardlark, which returns the exit status and the
 * text written to standard output and standard error, against files in a scratch folder. The cases
 * cover convert naming its output beside the input, keeping an existing output when there are no
 * boards, writing to standard output, going on after a failed file, usage errors with status 2,
 * help and version, the window command with an injected opener, and the verify reports.
 */
#include <gtest/gtest.h>

#include "run_boardlark.h"
#include "test_support.h"

namespace boardlark {
namespace {

using testing::Outcome;
using testing::ReadFileBytes;
using testing::RunBoardlark;
using testing::ScratchDir;

// One board with its auction and three hands, the fourth left empty.
const char* const kBoard =
    "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|n|mb|p|mb|p|mb|p|mb|p|pg||\r\n";
// What tourney makes of kBoard: the label "o1" becomes "1", the fourth hand is filled in, and the
// auction is dropped.
const char* const kBoardTourney =
    "qx|1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|pg||\r\n";

TEST(CommandLine, ConvertsToTheProposedNameAndReportsOnStandardError) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kBoard);
    // Without -o the output goes beside the input with a _Tourney suffix, and the one-line summary
    // goes to standard error.
    const Outcome outcome = RunBoardlark({"convert", "--to", "tourney", input});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, input + " -> " + dir.File("match_Tourney.lin") + " (1 board)\n");
    EXPECT_EQ(ReadFileBytes(dir.File("match_Tourney.lin")), kBoardTourney);

    // "9" picks the same kind as "tourney" by number, and -q silences the summary.
    const Outcome quiet = RunBoardlark({"convert", "--to", "9", "-q", "-o", dir.File("x.lin"), input});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(ReadFileBytes(dir.File("x.lin")), kBoardTourney);
}

// A file without boards leaves an output that was there as it was, and the
// summary says so; a new output is created empty.
TEST(CommandLine, FileWithoutBoardsKeepsAnExistingOutput) {
    ScratchDir dir;
    const std::string input = dir.Write("header.lin", "vg|Cup,Venue,I,1,2,A,0,B,0|\r\n");
    const std::string output = dir.Write("out.pbn", "the listing of yesterday\r\n");
    // With no boards, an output that already exists is not touched, and the summary says so.
    const Outcome kept = RunBoardlark({"convert", "--to", "pbn", "-o", output, input});
    EXPECT_EQ(kept.status, 0);
    EXPECT_EQ(kept.err, input + " -> " + output + " (0 boards; left as it was)\n");
    EXPECT_EQ(ReadFileBytes(output), "the listing of yesterday\r\n");

    // A new output is still created, empty.
    const Outcome fresh = RunBoardlark({"convert", "--to", "pbn", "-o", dir.File("new.pbn"), input});
    EXPECT_EQ(fresh.err, input + " -> " + dir.File("new.pbn") + " (0 boards)\n");
    EXPECT_EQ(ReadFileBytes(dir.File("new.pbn")), "");
}

TEST(CommandLine, WritesToStandardOutputAndRotates) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kBoard);
    // "-o -" sends the result to standard output. Naming north moves the hands by two seats: the
    // input order A,B,C,D comes out as C,D,A,B.
    const Outcome outcome = RunBoardlark({"convert", "--to", "tourney", "--rotate", "north", "-q", "-o", "-", input});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              "qx|1|md|3SAK8HA53DA932CQT6,SQ76HKJ2D754C5432,S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8|pg||\r\n");
    // Nothing but the input may be left in the folder.
    EXPECT_EQ(dir.Listing(), std::vector<std::string>{"match.lin"});
}

TEST(CommandLine, FailuresNameTheInputAndGoOnWithTheNextFile) {
    ScratchDir dir;
    const std::string good = dir.Write("good.lin", kBoard);
    const std::string bad = dir.Write("bad.lin", "qx|oZ|md|1,|\r\n");
    const std::string missing = dir.File("missing.lin");
    // The files fail in order, each with its own line, and the run still converts the good file;
    // the overall status is 1.
    const Outcome outcome = RunBoardlark({"convert", "--to", "tourney", "-q", bad, missing, good});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "boardlark: " + bad + ": 'Z' is not a valid integer value\n"
                           "boardlark: " + missing + ": File not found: " + missing + "\n");
    EXPECT_EQ(ReadFileBytes(dir.File("good_Tourney.lin")), kBoardTourney);

    // --append needs the output to exist, so a missing one is a failure that names the output, not
    // the input.
    const Outcome append = RunBoardlark({"convert", "--to", "teach", "--append", "-o", dir.File("none.lin"), good});
    EXPECT_EQ(append.status, 1);
    EXPECT_EQ(append.err, "boardlark: " + good + ": File not found: " + dir.File("none.lin") + "\n");
}

TEST(CommandLine, UsageErrorsExitWithTwo) {
    // In order: no command, no --to, an unknown kind, an unknown seat, -o with two inputs,
    // --append with "-o -", verify with no files, and an unknown command.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"convert", "x.lin"},
        {"convert", "--to", "poster", "x.lin"},
        {"convert", "--to", "text", "--rotate", "up", "x.lin"},
        {"convert", "--to", "text", "-o", "out.txt", "a.lin", "b.lin"},
        {"convert", "--to", "text", "--append", "-o", "-", "a.lin"},
        {"verify"},
        {"frobnicate"},
    };
    for (const auto& args : cases) {
        const Outcome outcome = RunBoardlark(args);
        EXPECT_EQ(outcome.status, 2) << (args.empty() ? "" : args[0]);
        // Every usage message must point the user to --help.
        EXPECT_NE(outcome.err.find("--help"), std::string::npos) << outcome.err;
    }
}

TEST(CommandLine, HelpAndVersion) {
    const Outcome help = RunBoardlark({"convert", "--help"});
    EXPECT_EQ(help.status, 0);
    // The help for convert must name every output kind.
    for (const char* kind : {"text", "pbn", "df", "fullhand", "onehand", "leftdummy", "rightdummy", "partners-ns",
                             "partners-ew", "tourney", "teach"})
        EXPECT_NE(help.out.find(kind), std::string::npos) << kind;
    const Outcome version = RunBoardlark({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("boardlark ") + BOARDLARK_VERSION + "\n");
}

TEST(CommandLine, WindowCommandHandsItsFilesToTheWindow) {
    std::vector<std::vector<std::string>> opened;
    // The opener records the files it got and returns 7, which the command must pass on as its
    // exit status.
    const WindowOpener openWindow = [&](const std::vector<std::string>& files) {
        opened.push_back(files);
        return 7;
    };
    const Outcome two = RunBoardlark({"window", "a.lin", "b.lin"}, openWindow);
    EXPECT_EQ(two.status, 7) << "the window's exit status";
    const Outcome none = RunBoardlark({"window"}, openWindow);
    EXPECT_EQ(none.status, 7);
    EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{"a.lin", "b.lin"}, {}}));

    // A usage error is caught before the opener runs, so only the two earlier calls are recorded.
    const Outcome usage = RunBoardlark({"window", "--bogus"}, openWindow);
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err, "boardlark: The following argument was not expected: --bogus\n"
                         "Run 'boardlark window --help' for usage.\n");
    EXPECT_EQ(opened.size(), 2u) << "no window for a usage error";

    // Without an opener the build has no window, and asking for one is status 2.
    const Outcome noWindow = RunBoardlark({"window", "a.lin"});
    EXPECT_EQ(noWindow.status, 2);
    EXPECT_EQ(noWindow.err, "boardlark: this build has no window\n");
}

TEST(CommandLine, VerifyPrintsReportsAndExitStatus) {
    ScratchDir dir;
    const std::string good = dir.Write(
        "good.lin", "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|sv|n|\r\n");
    const std::string short_ = dir.Write("short.lin", "md|3SAKQJT98765432,SAKQ|\r\n");
    // With one file the report has no heading line.
    const Outcome one = RunBoardlark({"verify", good});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, "Hand 1 Correct\n");
    const Outcome two = RunBoardlark({"verify", good, short_});
    EXPECT_EQ(two.status, 1);
    // With several files each report opens with "name:" on its own line. The 17 is ":\n" (2
    // characters) plus "Hand 1 Correct\n" (15 characters).
    EXPECT_EQ(two.out.substr(0, good.size() + 17), good + ":\nHand 1 Correct\n");
    // The spade ace is given to both West and South, so it is reported as a duplicate with both
    // seats; any such file makes the status 1.
    EXPECT_NE(two.out.find(short_ + ":\nHand 1 Duplicate SA West  South\n"), std::string::npos) << two.out;
    // A deal cut off before its closing bar is never called correct.
    const std::string cut = dir.Write(
        "cut.lin", "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|sv|n|\r\n"
                   "qx|o2|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D");
    const Outcome truncated = RunBoardlark({"verify", cut});
    // Only the complete first board is reported; the cut second board is not called correct, and
    // the status is still 1.
    EXPECT_EQ(truncated.out, "Hand 1 Correct\n");
    EXPECT_EQ(truncated.status, 1);
    const Outcome missing = RunBoardlark({"verify", dir.File("nope.lin")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "boardlark: " + dir.File("nope.lin") + ": File not found: " + dir.File("nope.lin") + "\n");
}

}  // namespace
}  // namespace boardlark
