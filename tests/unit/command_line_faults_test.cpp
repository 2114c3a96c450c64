// The boardlark program under faults of the machine and odd output names: one
// message a failure, naming the input and the problem, and the exit status.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "child_process.h"
#include "test_support.h"

namespace boardlark {
namespace {

using testing::ChildFaults;
using testing::ChildOutcome;
using testing::kCannotArrange;
using testing::ReadFileBytes;
using testing::RunProgram;
using testing::ScratchDir;

const char* const kBoard =
    "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|n|mb|p|mb|p|mb|p|mb|p|pg||\r\n";

TEST(CommandLineFaults, FullDiskFailsWithOneMessage) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kBoard);
    ChildFaults faults;
    faults.fileSizeLimit = 0;
    const ChildOutcome outcome = RunProgram({"convert", "--to", "text", "-o", dir.File("out.txt"), input}, faults);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "boardlark: " + input + ": I/O error (File too large): " + dir.File("out.txt") + "\n");
}

// A run that fails (a bad board label late in the input, a full disk) leaves an
// output file that was there exactly as it was, with nothing beside it; where
// there was none, what the run wrote before the failure stays.
TEST(CommandLineFaults, FailedRunKeepsTheFileItWouldReplace) {
    ScratchDir dir;
    std::string boards;
    for (int i = 0; i < 40; ++i) boards += kBoard;
    const std::string input = dir.Write("match.lin", boards);
    const std::string bad = dir.Write("bad.lin", boards + "qx|o3x|md|1,|\r\n");
    const std::string output = dir.File("out.txt");
    const std::string yesterday = "the listing of yesterday\r\n";
    ASSERT_EQ(RunProgram({"convert", "--to", "text", "--play", "-q", "-o", output, input}).status, 0);
    const std::string whole = ReadFileBytes(output);
    ChildFaults fullDisk;
    fullDisk.fileSizeLimit = 2000;
    const struct {
        std::string input;
        ChildFaults faults;
        std::string message;
        std::string leftWhenNew;  // what a new output holds after the failure
        bool keptWhenNew;         // a failure before the first board leaves no new file
    } cases[] = {
        {bad, {}, "'3x' is not a valid integer value", "", false},
        {input, fullDisk, "I/O error (File too large): " + output, whole.substr(0, 2000), true},
    };
    for (const auto& c : cases) {
        for (const bool existed : {true, false}) {
            if (existed) dir.Write("out.txt", yesterday);
            else std::filesystem::remove(output);
            const ChildOutcome outcome =
                RunProgram({"convert", "--to", "text", "--play", "-o", output, c.input}, c.faults);
            EXPECT_EQ(outcome.status, 1) << c.message;
            EXPECT_EQ(outcome.err, "boardlark: " + c.input + ": " + c.message + "\n");
            EXPECT_EQ(ReadFileBytes(output), existed ? yesterday : c.leftWhenNew) << c.message << existed;
            EXPECT_EQ(dir.Listing(), existed || c.keptWhenNew
                                         ? (std::vector<std::string>{"bad.lin", "match.lin", "out.txt"})
                                         : (std::vector<std::string>{"bad.lin", "match.lin"}));
        }
    }
}

// Standard output that cannot take the text is a failure, not a success.
TEST(CommandLineFaults, StandardOutputOnAFullDevice) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kBoard);
    ChildFaults faults;
    faults.standardOutput = "/dev/full";
    const ChildOutcome convert = RunProgram({"convert", "--to", "tourney", "-q", "-o", "-", input}, faults);
    EXPECT_EQ(convert.status, 1);
    EXPECT_EQ(convert.err, "boardlark: " + input + ": Disk full: standard output\n");
    const ChildOutcome verify = RunProgram({"verify", input}, faults);
    EXPECT_EQ(verify.status, 1);
    EXPECT_EQ(verify.err, "boardlark: Disk full: standard output\n");
}

// The value that is not a number is written as the input holds it, control
// bytes and all, and the message goes on to its end after them.
TEST(CommandLineFaults, BoardLabelWithControlBytesIsQuotedWhole) {
    const std::string nul(1, '\0');
    ScratchDir dir;
    for (const std::string& label : {nul + "1", "1" + nul + "x", "12" + nul, std::string("\x01") + "2",
                                     std::string("3\x1B[0m4"), std::string("5\t\x1F\x7F")}) {
        SCOPED_TRACE(::testing::PrintToString(label));
        const std::string input = dir.Write("hands.lin", "qx|o" + label + "|md|3S94HQ8764DKT6CK97,,,|sv|o|\r\n");
        const ChildOutcome outcome = RunProgram({"convert", "--to", "tourney", "-o", dir.File("out.lin"), input});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "boardlark: " + input + ": '" + label + "' is not a valid integer value\n");
    }
    const std::string fixture = BOARDLARK_FIXTURES "/nul_board_label.lin";
    const ChildOutcome outcome = RunProgram({"convert", "--to", "text", "-o", "-", fixture});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "boardlark: " + fixture + ": '1" + nul + "x' is not a valid integer value\n");
}

TEST(CommandLineFaults, OutputNamedAsTheInputByARelativePath) {
    ScratchDir dir;
    dir.Write("match.lin", kBoard);
    std::filesystem::create_directory(dir.File("sub"));
    const std::string throughParent = "../" + dir.Path().filename().string() + "/match.lin";
    for (const std::string& output : {std::string("./match.lin"), std::string("sub/../match.lin"), throughParent}) {
        const ChildOutcome outcome =
            RunProgram({"convert", "--to", "tourney", "-o", output, "match.lin"}, {}, dir.Path().string());
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "boardlark: match.lin: The output file is the input file: " + output + "\n");
        EXPECT_EQ(ReadFileBytes(dir.File("match.lin")), kBoard);
    }
}

// One line of 200 MB (a board whose play never ends) converts with the
// program's peak memory within three times the line. Under the sanitizers
// memory means something else, so the test runs in the normal build only.
TEST(CommandLineFaults, TwoHundredMegabyteLineStaysWithinThreeTimesItsSize) {
#ifdef BOARDLARK_SANITIZED
    GTEST_SKIP() << "peak memory is not measured under the sanitizers";
#endif
    constexpr std::size_t kLineBytes = std::size_t{200} << 20;
    ScratchDir dir;
    const std::string input = dir.File("long.lin");
    {
        std::ofstream out(input, std::ios::binary);
        out << "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|o|mb|1N|mb|p|mb|p|mb|p|pg||";
        std::string play;
        for (int i = 0; i < (1 << 16); ++i) play += "pc|D3|";
        for (std::size_t written = 0; written < kLineBytes; written += play.size()) out << play;
        ASSERT_TRUE(out.flush());
    }
    const ChildOutcome outcome = RunProgram({"convert", "--to", "pbn", "-q", "-o", dir.File("long.pbn"), input});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const long peakBytes = usage.ru_maxrss * 1024L;
    EXPECT_LT(peakBytes, 3 * static_cast<long>(kLineBytes)) << peakBytes;
}

}  // namespace
}  // namespace boardlark
