// The boardlark program under faults of the machine and odd output names: one
// message a failure, naming the input and the problem, and the exit status.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace boardlark
