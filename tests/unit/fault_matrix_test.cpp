// Faults of the input, the output and the machine during a conversion run: each
// ends with a message naming the file and the problem, and nothing the user had
// is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "run/conversion_run.h"
#include "run/option_table.h"
#include "base/errors.h"
#include "base/line_source.h"
#include "child_process.h"
#include "test_support.h"

namespace boardlark {
namespace {

namespace fs = std::filesystem;
using testing::ChildFaults;
using testing::ChildOutcome;
using testing::kCannotArrange;
using testing::ReadFileBytes;
using testing::RunInChild;
using testing::ScratchDir;

const char* const kEarlier = "earlier text\r\nkept as it was";

// Boards with two tricks of play each, labelled 1 to count.
std::string PlayedBoards(int count) {
    std::string lin;
    for (int board = 1; board <= count; ++board)
        lin += "qx|o" + std::to_string(board) +
               "|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|o|"
               "mb|1N|mb|p|mb|p|mb|p|pg||pc|D3|pc|D2|pc|D5|pc|DA|pc|S5|pc|S3|\r\n";
    return lin;
}

RunOptions Options(OutputKind kind, bool play, bool append) {
    RunOptions options;
    options.outputKind = kind;
    options.includePlay = play;
    options.append = append;
    return options;
}

std::string MessageOf(const std::string& input, const std::string& output, const RunOptions& options) {
    try {
        RunConversion(input, output, options);
    } catch (const BoardlarkError& error) {
        return error.what();
    }
    return "";
}

// The run in a child with the faults; the child reports the failure message.
ChildOutcome ConvertInChild(const std::string& input, const std::string& output, const RunOptions& options,
                            const ChildFaults& faults) {
    return RunInChild(faults, [&] {
        const std::string message = MessageOf(input, output, options);
        std::fputs(message.c_str(), stderr);
        return message.empty() ? 0 : 1;
    });
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(FaultMatrix, InputThatCannotBeReadLeavesTheOutputAlone) {
    ScratchDir dir;
    fs::create_directory(dir.File("folder.lin"));
    const std::string output = dir.Write("out.txt", kEarlier);
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {dir.File("missing.lin"), "File not found: " + dir.File("missing.lin")},
        {dir.File("folder.lin"), "Is a folder, not a file: " + dir.File("folder.lin")},
    };
    for (const auto& c : cases) {
        for (const bool append : {false, true}) {
            EXPECT_EQ(MessageOf(c.input, output, Options(OutputKind::kTextFile, true, append)), c.message);
            EXPECT_EQ(ReadFileBytes(output), kEarlier);
        }
    }
}

// Empty and binary input convert to no boards under every kind; an appending
// run keeps the earlier text.
TEST(FaultMatrix, EmptyAndBinaryInputGiveNoBoards) {
    ScratchDir dir;
    std::string binary;
    for (int i = 0; i < 1024; ++i) binary += static_cast<char>(i * 7 % 256);
    for (const std::string& content : {std::string(), binary}) {
        const std::string input = dir.Write("input.lin", content);
        for (const OutputKindFacts& facts : AllOutputKinds()) {
            const std::string output = dir.Write("out.txt", kEarlier);
            const RunResult result = RunConversion(input, output, Options(facts.kind, true, true));
            EXPECT_EQ(result.boardsWritten, 0) << facts.commandName;
            // A kind that writes one document a run never appends.
            const std::string kept = KindTakesOption(facts.kind, RunOption::kAppend) ? std::string(kEarlier) + "\r\n" : "";
            EXPECT_TRUE(StartsWith(ReadFileBytes(output), kept)) << facts.commandName;
        }
    }
}

// Files read while a FailingReads lives give their bytes until readBudget bytes
// have been read (all files together), then fail with EIO, as a failing disk does.
std::size_t readBudget = 0;

ssize_t ReadWithinBudget(int fd, void* buffer, std::size_t size) {
    if (readBudget == 0) {
        errno = EIO;
        return -1;
    }
    const ssize_t n = ::read(fd, buffer, std::min(size, readBudget));
    if (n > 0) readBudget -= static_cast<std::size_t>(n);
    return n;
}

class FailingReads {
public:
    explicit FailingReads(std::size_t budget) {
        readBudget = budget;
        SetFileReadForTesting(ReadWithinBudget);
    }
    ~FailingReads() { SetFileReadForTesting(nullptr); }
};

// The input is read twice (the checks, then the conversion) and the earlier text
// of an appending text-with-play run once (into its merged new version). A read
// error at any of them fails the run naming the file; a run that does not append
// leaves the file it would replace untouched, and an appending run keeps the
// earlier text whenever it fails.
TEST(FaultMatrix, ReadErrorPartWayThroughAFile) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(12000));  // over one read block
    const std::size_t size = fs::file_size(input);
    const std::string output = dir.File("out.txt");
    const struct {
        std::size_t budget;
        std::string failedFile;
        bool outputOpened;
        bool append;
    } cases[] = {
        {0, input, false, false},               // the first read
        {0, input, false, true},
        {size / 2, input, false, false},        // part-way through the checks
        {size / 2, input, false, true},
        {size + size / 2, input, true, false},  // part-way through the conversion
        {size + size / 2, input, true, true},
        {size + 5, output, true, true},         // part-way through the earlier text
    };
    for (const auto& c : cases) {
        testing::WriteFileBytes(output, kEarlier);
        std::string message;
        {
            const FailingReads failing(c.budget);
            message = MessageOf(input, output, Options(OutputKind::kTextFile, true, c.append));
        }
        EXPECT_EQ(message, "I/O error (Input/output error): " + c.failedFile) << c.budget << c.append;
        const std::string left = ReadFileBytes(output);
        if (!c.outputOpened || !c.append || c.failedFile == output) {
            EXPECT_EQ(left, kEarlier) << c.budget << c.append;
        } else {
            EXPECT_TRUE(StartsWith(left, kEarlier)) << c.budget;
        }
    }
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"match.lin", "out.txt"}));
}

TEST(FaultMatrix, OutputInAMissingFolderOrOnAFolder) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(1));
    fs::create_directory(dir.File("folder.txt"));
    const std::string inMissing = dir.File("missing/out.txt");
    EXPECT_EQ(MessageOf(input, inMissing, Options(OutputKind::kTextFile, false, false)), "Path not found: " + inMissing);
    EXPECT_EQ(MessageOf(input, inMissing, Options(OutputKind::kTextFile, false, true)), "File not found: " + inMissing);
    for (const bool append : {false, true})
        EXPECT_EQ(MessageOf(input, dir.File("folder.txt"), Options(OutputKind::kPbnFile, false, append)),
                  "Is a folder, not a file: " + dir.File("folder.txt"));
    EXPECT_TRUE(fs::is_empty(dir.File("folder.txt")));
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"folder.txt", "match.lin"}));
}

// The run in a child, on a scratch tmpfs of sizeBytes mounted at place in the
// child's own mount namespace (read-only after the earlier text is written, when
// asked). Exit status 1 with the message when the run failed and kept what it
// had to keep: all the earlier text when read-only, its start when appending.
ChildOutcome ConvertOnScratchTmpfs(const std::string& place, long sizeBytes, bool readOnly,
                                   const std::string& input, const RunOptions& options) {
    fs::create_directory(place);
    const std::string output = place + "/out.txt";
    ChildFaults faults;
    faults.privateMounts = true;
    return RunInChild(faults, [&] {
        if (!testing::MountScratchTmpfs(place, sizeBytes)) return kCannotArrange;
        testing::WriteFileBytes(output, kEarlier);
        if (readOnly && !testing::RemountReadOnly(place)) return kCannotArrange;
        const std::string message = MessageOf(input, output, options);
        std::fputs(message.c_str(), stderr);
        const std::string left = ReadFileBytes(output);
        const bool kept = readOnly ? left == kEarlier : !options.append || StartsWith(left, kEarlier);
        return message.empty() ? 0 : kept ? 1 : 2;
    });
}

TEST(FaultMatrix, OutputOnAReadOnlyPlace) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(1));
    for (const bool append : {false, true}) {
        const ChildOutcome outcome =
            ConvertOnScratchTmpfs(dir.File("readonly"), 1 << 20, true, input, Options(OutputKind::kTextFile, true, append));
        if (outcome.status == kCannotArrange) GTEST_SKIP() << "cannot mount a scratch tmpfs here";
        EXPECT_EQ(outcome.status, 1) << append;
        EXPECT_EQ(outcome.err, "Read-only file system: " + dir.File("readonly/out.txt")) << append;
    }
}

// A small tmpfs that fills up part-way: "Disk full", earlier text kept.
TEST(FaultMatrix, FullTmpfsInTheMiddle) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(40));
    for (const bool append : {false, true}) {
        const ChildOutcome outcome =
            ConvertOnScratchTmpfs(dir.File("small"), 8192, false, input, Options(OutputKind::kTextFile, true, append));
        if (outcome.status == kCannotArrange) GTEST_SKIP() << "cannot mount a scratch tmpfs here";
        EXPECT_EQ(outcome.status, 1) << append;
        EXPECT_EQ(outcome.err, "Disk full: " + dir.File("small/out.txt")) << append;
    }
}

// A file size limit makes any write past it fail, for root too: at the first
// write (an empty output, or an appending run whose output is already at the
// limit) and in the middle. A new output then holds a prefix of what the run
// would have written, and so does an appending run's, so its earlier text is
// all there; an output that was there before a run that does not append is
// left as it was.
TEST(FaultMatrix, FullDiskAtTheFirstWriteAndInTheMiddle) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(20));
    // (Text with play is written again after the run, so what a failed run
    // leaves is no prefix of it; the tmpfs case below covers it.)
    for (const OutputKind kind : {OutputKind::kTextFile, OutputKind::kPbnFile, OutputKind::kForumFullHand}) {
        for (const bool append : {false, true}) {
            const RunOptions options = Options(kind, kind != OutputKind::kTextFile, append);
            const std::string output = dir.Write("out.txt", kEarlier);
            RunConversion(input, output, options);
            const std::string whole = ReadFileBytes(output);
            for (const long limit : {append ? static_cast<long>(std::string(kEarlier).size()) : 0L, 2000L}) {
                for (const bool existed : {true, false}) {
                    if (existed || append) dir.Write("out.txt", kEarlier);
                    else fs::remove(output);
                    ChildFaults faults;
                    faults.fileSizeLimit = limit;
                    const ChildOutcome outcome = ConvertInChild(input, output, options, faults);
                    EXPECT_EQ(outcome.status, 1) << KindNumber(kind) << append << limit;
                    EXPECT_EQ(outcome.err, "I/O error (File too large): " + output) << KindNumber(kind) << append << limit;
                    const std::string left = ReadFileBytes(output);
                    if (existed && !append) {
                        EXPECT_EQ(left, kEarlier) << KindNumber(kind) << limit;
                    } else {
                        EXPECT_TRUE(StartsWith(whole, left)) << KindNumber(kind) << append << limit;
                        EXPECT_TRUE(!append || StartsWith(left, kEarlier)) << KindNumber(kind) << limit;
                    }
                }
            }
        }
    }
}

// An appending text-with-play run that meets a full disk at any point, the
// play merge's second writing included, keeps the earlier text.
TEST(FaultMatrix, FullDiskAnywhereInAnAppendingTextWithPlayRun) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(8));
    const std::string output = dir.Write("out.txt", kEarlier);
    const RunOptions options = Options(OutputKind::kTextFile, true, true);
    RunConversion(input, output, options);
    const std::string whole = ReadFileBytes(output);
    for (std::size_t limit = std::string(kEarlier).size(); limit < whole.size() + 200; limit += 97) {
        dir.Write("out.txt", kEarlier);
        ChildFaults faults;
        faults.fileSizeLimit = static_cast<long>(limit);
        const ChildOutcome outcome = ConvertInChild(input, output, options, faults);
        const std::string left = ReadFileBytes(output);
        EXPECT_TRUE(StartsWith(left, kEarlier)) << limit;
        if (outcome.status == 0) {
            EXPECT_EQ(left, whole) << limit;
        } else {
            EXPECT_EQ(outcome.status, 1) << limit;
            EXPECT_EQ(outcome.err, "I/O error (File too large): " + output) << limit;
        }
    }
}

// A kill at any moment of an appending text-with-play run leaves the earlier
// text there, intact.
TEST(FaultMatrix, KillAtAnyMomentOfAnAppendingTextWithPlayRun) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(200));
    const std::string earlier = std::string(1 << 20, 'x') + kEarlier;  // a wide window for the kill
    const std::string output = dir.File("out.txt");
    const RunOptions options = Options(OutputKind::kTextFile, true, true);
    // The kills are spread over the time one whole run takes.
    testing::WriteFileBytes(output, earlier);
    const auto started = std::chrono::steady_clock::now();
    MessageOf(input, output, options);
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    constexpr int kAttempts = 40;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        testing::WriteFileBytes(output, earlier);
        const pid_t pid = fork();
        if (pid == 0) {
            MessageOf(input, output, options);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(runTime.count() * (attempt * 17 % kAttempts) / kAttempts));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(StartsWith(ReadFileBytes(output), earlier)) << "attempt " << attempt;
    }
}

// The merged text takes the output's place: through a symbolic link the link
// stays, the file keeps its permissions, and nothing is left beside it.
TEST(FaultMatrix, MergedTextReplacesTheFileALinkPointsTo) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(1));
    const std::string real = dir.Write("real.txt", kEarlier);
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, dir.File("link.txt"));
    RunConversion(input, dir.File("link.txt"), Options(OutputKind::kTextFile, true, true));
    const std::string merged = ReadFileBytes(real);
    EXPECT_TRUE(StartsWith(merged, std::string(kEarlier) + "\r\nBrd 1    AK8                       T1:  D3 D2 D5 DA "));
    EXPECT_TRUE(fs::is_symlink(dir.File("link.txt")));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"link.txt", "match.lin", "real.txt"}));

}

// A device (here a null device of the test's own) is written in place, never replaced.
TEST(FaultMatrix, MergedTextGoesIntoADeviceInPlace) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(1));
    const std::string device = dir.File("null");
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make a device node here";
    RunConversion(input, device, Options(OutputKind::kTextFile, true, false));
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"match.lin", "null"}));
}

TEST(FaultMatrix, OutputNamedAsTheInputByAnotherPath) {
    ScratchDir dir;
    const std::string lin = PlayedBoards(2);
    const std::string input = dir.Write("match.lin", lin);
    fs::create_directory(dir.File("sub"));
    fs::create_hard_link(input, dir.File("hard.lin"));
    for (const std::string& output : {dir.File("hard.lin"), dir.File("sub/../match.lin"),
                                      dir.File("sub/.././match.lin")}) {
        for (const bool append : {false, true}) {
            EXPECT_EQ(MessageOf(input, output, Options(OutputKind::kTextFile, true, append)),
                      "The output file is the input file: " + output);
            EXPECT_EQ(ReadFileBytes(input), lin);
        }
    }
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"hard.lin", "match.lin", "sub"}));
}

TEST(FaultMatrix, OutputNamedAsTheInputInAnotherLetterCase) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", PlayedBoards(1));
    if (!fs::exists(dir.File("MATCH.LIN"))) GTEST_SKIP() << "this file system does not fold letter case";
    EXPECT_EQ(MessageOf(input, dir.File("MATCH.LIN"), Options(OutputKind::kTextFile, true, false)),
              "The output file is the input file: " + dir.File("MATCH.LIN"));
    EXPECT_EQ(ReadFileBytes(input), PlayedBoards(1));
}

// Root reads any file, so the run drops to an unprivileged user first.
TEST(FaultMatrix, AppendingToAnOutputThatCannotBeReadBack) {
    ScratchDir dir;
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string input = dir.Write("match.lin", PlayedBoards(1));
    const std::string output = dir.Write("out.txt", kEarlier);
    fs::permissions(output, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    ChildFaults faults;
    faults.asNobody = true;
    const ChildOutcome outcome = ConvertInChild(input, output, Options(OutputKind::kTextFile, true, true), faults);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Access denied: " + output);
    EXPECT_EQ(ReadFileBytes(output), kEarlier);
}

// A file in a folder where no new version can be made beside it is written in
// place, and only once there is something to write: a run without a board
// leaves it as it was. Root may write anywhere, so the run drops to an
// unprivileged user first.
TEST(FaultMatrix, FileThatCannotBeReplacedIsEmptiedOnlyByARunThatWrites) {
    ScratchDir dir;
    const std::string boards = dir.Write("match.lin", PlayedBoards(2));
    const std::string noBoards = dir.Write("header.lin", "vg|Cup,Venue,I,1,2,A,0,B,0|\r\n");
    const std::string expected = dir.File("expected.txt");
    RunConversion(boards, expected, Options(OutputKind::kTextFile, true, false));
    const std::string output = dir.Write("out.txt", kEarlier);
    fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write |
                                fs::perms::others_read | fs::perms::others_write);
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ChildFaults faults;
    faults.asNobody = true;
    for (const OutputKindFacts& facts : AllOutputKinds()) {
        const ChildOutcome outcome = RunInChild(faults, [&] {
            const RunResult result = RunConversion(noBoards, output, Options(facts.kind, true, false));
            return result.outputFate == OutputFate::kLeftAsItWas ? 0 : 1;
        });
        EXPECT_EQ(outcome.status, 0) << facts.commandName << ": " << outcome.err;
        EXPECT_EQ(ReadFileBytes(output), kEarlier) << facts.commandName;
    }
    const ChildOutcome written = ConvertInChild(boards, output, Options(OutputKind::kTextFile, true, false), faults);
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(ReadFileBytes(output), ReadFileBytes(expected));
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"expected.txt", "header.lin", "match.lin", "out.txt"}));
}

}  // namespace
}  // namespace boardlark
