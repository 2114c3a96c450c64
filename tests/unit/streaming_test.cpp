// The streaming parts of a run: lines read in blocks or cut from a stream, the
// pre-pass checks done before any output, and the play merge of an appending
// run that replaces the output file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "run/conversion_run.h"
#include "base/errors.h"
#include "base/line_source.h"
#include "base/text_io.h"
#include "memory_run.h"
#include "test_support.h"
#include "base/line_splitter.h"
#include "base/replacement_file.h"
#include "lin/prepass.h"
#include "writers/output_kinds.h"

namespace boardlark {
namespace {

using testing::ConvertInMemory;
using testing::MemoryRun;
using testing::ReadFileBytes;
using testing::ScratchDir;

struct SourcedLine {
    std::string text;
    std::uint64_t start;
    bool operator==(const SourcedLine& other) const { return text == other.text && start == other.start; }
};

std::vector<SourcedLine> ReadAll(LineSource& source) {
    std::vector<SourcedLine> lines;
    for (std::string line; source.Next(line);) lines.push_back({line, source.LineStart()});
    return lines;
}

// What SplitLines and LineStarts make of the whole text at once.
std::vector<SourcedLine> SplitAtOnce(const std::string& text, bool dropByteOrderMark) {
    const std::vector<std::string> lines = SplitLines(text, dropByteOrderMark);
    const bool dropped = dropByteOrderMark && text.rfind("\xEF\xBB\xBF", 0) == 0;
    const std::vector<std::size_t> starts = LineStarts(dropped ? text.substr(3) : text);
    std::vector<SourcedLine> expected;
    for (std::size_t i = 0; i < lines.size(); ++i) expected.push_back({lines[i], starts[i] + (dropped ? 3 : 0)});
    return expected;
}

TEST(LineSource, FileAndMemoryCutLinesAsSplitLinesDoes) {
    const std::size_t block = std::size_t{1} << 17;  // the file source's block
    const std::vector<std::string> texts = {
        "",
        "\r\n",
        "a\r\nb\nc\rd",
        "a\r\r\n\n\rb\r\n",
        // other control characters and bytes above 127 beside the line ends, in lines long enough
        // to be searched more than a character at a time
        "tab\there\x0b\x0c\x01 and UTF-8 \xC3\xA9\xE2\x82\xAC\xFF" " before a lone CR\rLF\n\x7F\x80\x0e\x0d\x0a\x0d\x0d\x0a",
        "\xEF\xBB\xBFqx|1|\r\n",
        "\xEF\xBB",
        // a CR LF cut by the block boundary, a lone CR at a boundary, a line longer than a block
        std::string(block - 1, 'a') + "\r\nb",
        std::string(block - 1, 'a') + "\rb",
        std::string(block - 1, 'a') + "\r",
        // line ends that close the block exactly
        std::string(block - 2, 'a') + "\r\nb",
        std::string(block - 1, 'a') + "\nb\r\n",
        std::string(3 * block + 5, 'x') + "\ny",
    };
    ScratchDir dir;
    for (const bool dropMark : {true, false}) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::vector<SourcedLine> expected = SplitAtOnce(texts[i], dropMark);
            MemoryLineSource memory(texts[i], dropMark);
            EXPECT_EQ(ReadAll(memory), expected) << "memory, text " << i;
            FileLineSource file(dir.Write("in.lin", texts[i]), dropMark);
            EXPECT_EQ(ReadAll(file), expected) << "file, text " << i;
        }
    }
    EXPECT_THROW(FileLineSource(dir.File("missing.lin"), true), FileError);
    // The stages of a run cut the text the writers hand them, in pieces of any size.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, block}) {
            std::vector<std::string> lines;
            LineSplitter splitter([&lines](std::string_view line) { lines.emplace_back(line); });
            for (std::size_t at = 0; at < texts[i].size(); at += piece)
                splitter.Write(std::string_view(texts[i]).substr(at, piece));
            splitter.Finish();
            EXPECT_EQ(lines, SplitLines(texts[i], false)) << "text " << i << ", pieces of " << piece;
        }
    }
}

const char* const kBoard =
    "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|n|mb|1S|mb|p|mb|p|mb|p|"
    "pg||pc|D3|pc|D2|pc|D5|pc|DA|pg||pc|S5|pc|S3|pc|SA|pc|S9|pg||\r\n";

// A bad board label late in the file fails the run before any board is written,
// as if the whole input had been checked first.
TEST(StreamingRun, BadBoardLabelAfterBoardsLeavesNoBoards) {
    ScratchDir dir;
    const std::string input = dir.Write("late.lin", std::string(kBoard) + kBoard + "qx|o3x|md|1,|\r\n");
    RunOptions options;
    options.outputKind = OutputKind::kPbnFile;
    try {
        RunConversion(input, dir.File("late.pbn"), options);
        FAIL() << "no error";
    } catch (const InvalidIntegerError& error) {
        EXPECT_STREQ(error.what(), "'3x' is not a valid integer value");
    }
    EXPECT_EQ(ReadFileBytes(dir.File("late.pbn")), "");

    const std::string appended = dir.Write("earlier.txt", "earlier");
    options.append = true;
    EXPECT_THROW(RunConversion(input, appended, options), InvalidIntegerError);
    EXPECT_EQ(ReadFileBytes(appended), "earlier\r\n");
}

// The checking pass reads a plain input's lines in blocks and looks only at the
// lines that hold a board or deal item: it must fail exactly where checking
// every line in turn fails, for a bad label on a line, in an item, or after a
// line end cut by the end of a block, and in a last line without a line end.
// Both sources are tried at the end of the file source's block and of the
// memory source's (a text in memory is given in blocks of a megabyte).
TEST(StreamingRun, CheckingInBlocksFailsWhereCheckingEveryLineFails) {
    const std::string filler = "pc|sA|pc|s2|pg||\r\n";
    ScratchDir dir;
    int cases = 0;
    for (const std::size_t block : {std::size_t{1} << 17, std::size_t{1} << 20}) {
        for (const std::string label : {"12", "1x", ""}) {
            for (const std::string& tail : {std::string("|md|1SA,,,|sv|o|\r\n"), std::string("|\r"),
                                            std::string("|\r\nmd|1SA,,,|\r\n"), std::string("|md|1SA,,,|")}) {
                for (std::size_t shift = 0; shift < 24; ++shift) {
                    // The board line starts from 12 bytes before the block's end to 11 after it.
                    std::string text = "pn|a,b,c,d|\r\n";
                    while (text.size() + filler.size() < block - 12 + shift) text += filler;
                    text += std::string(block - 12 + shift - text.size(), 'p') + "\r\n";
                    text += "qx|o" + label + tail + filler;
                    if (shift % 2 == 1) text.resize(text.size() - filler.size());  // the board line last
                    bool lineByLineFails = false;
                    try {
                        LinPrepass prepass;
                        for (const std::string& line : SplitLines(text, true)) prepass.Check(line);
                    } catch (const InvalidIntegerError&) {
                        lineByLineFails = true;
                    }
                    FileLineSource file(dir.Write("check.lin", text), true);
                    MemoryLineSource memory(text, true);
                    for (LineSource* source : {static_cast<LineSource*>(&file), static_cast<LineSource*>(&memory)}) {
                        bool blocksFail = false;
                        try {
                            CheckLinInput(*source);
                        } catch (const InvalidIntegerError&) {
                            blocksFail = true;
                        }
                        EXPECT_EQ(blocksFail, lineByLineFails)
                            << "label '" << label << "' shift " << shift << " block " << block;
                    }
                    cases += lineByLineFails ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(cases, 0);
}

// A run from memory into memory gives what the file run writes, play merge
// included.
TEST(StreamingRun, TextConversionMatchesTheFileRun) {
    ScratchDir dir;
    const std::string lin = std::string("vg|Cup,Venue,I,1,2,A,0,B,0|\r\npn|s,w,n,e|\r\n") + kBoard + kBoard;
    RunOptions options;
    options.outputKind = OutputKind::kTextFile;
    options.includePlay = true;
    RunConversion(dir.Write("in.lin", lin), dir.File("out.txt"), options);
    const MemoryRun text = ConvertInMemory(lin, options);
    EXPECT_EQ(text.boardsWritten, 2);
    EXPECT_EQ(text.text, ReadFileBytes(dir.File("out.txt")));
    EXPECT_NE(text.text.find("T2:  S5 S3 SA S9 "), std::string::npos);

    // Lines longer than a read block (the first line, and a board line cut by
    // its board item) are taken whole from the file source, not copied: the
    // same text, under every kind.
    const std::string longName(300000, 'E');
    const std::string longLines = "vg|" + longName + ",Venue,I,1,2,A,0,B,0|pn|s,w,n,e|\r\n" + "nt|" + longName +
                                  "|" + kBoard + std::string(kBoard).insert(20, "|nt|" + longName);
    const std::string longInput = dir.Write("long.lin", longLines);
    for (const OutputKindFacts& facts : AllOutputKinds()) {
        const OutputKind kind = facts.kind;
        options.outputKind = kind;
        RunConversion(longInput, dir.File("long.out"), options);
        EXPECT_EQ(ConvertInMemory(longLines, options).text, ReadFileBytes(dir.File("long.out"))) << KindNumber(kind);
    }
}

// An output file holding earlier text, an input of one board with play, and
// what an appending text-with-play run makes of them.
struct MergeFixture {
    ScratchDir dir;
    std::string input;
    std::string path;
    std::string before;
    std::string merged;
    RunOptions options;

    MergeFixture() {
        before = "earlier text\r\nBrd 9 -------- kept as it is\r\n";
        options.outputKind = OutputKind::kTextFile;
        options.includePlay = true;
        merged = before + "\r\n" + ConvertInMemory(kBoard, options).text;
        options.append = true;
        input = dir.Write("in.lin", kBoard);
        path = dir.Write("out.txt", before);
    }

    // Runs the conversion in a child process set up by prepare; returns its wait status.
    template <typename Prepare>
    int ConvertInChild(Prepare prepare) {
        const pid_t child = fork();
        if (child == 0) {
            prepare();
            try {
                RunConversion(input, path, options);
            } catch (const FileError&) {
                _exit(3);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
};

TEST(TextPlayMergeFile, ReplacesTheFileKeepingEarlierTextAndPermissions) {
    MergeFixture fixture;
    ASSERT_EQ(chmod(fixture.path.c_str(), 0640), 0);
    const std::string link = fixture.dir.File("link.txt");
    std::filesystem::create_symlink("out.txt", link);

    RunConversion(fixture.input, link, fixture.options);
    EXPECT_EQ(ReadFileBytes(fixture.path), fixture.merged);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat status {};
    ASSERT_EQ(stat(fixture.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(fixture.dir.Listing(), (std::vector<std::string>{"in.lin", "link.txt", "out.txt"}));
}

TEST(TextPlayMergeFile, KilledBeforeTheReplaceLeavesTheFileAndNoTemporaryFile) {
    MergeFixture fixture;
    const int status = fixture.ConvertInChild([] { SetBeforeReplaceForTesting([] { raise(SIGKILL); }); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(ReadFileBytes(fixture.path), fixture.before);
    EXPECT_EQ(fixture.dir.Listing(), (std::vector<std::string>{"in.lin", "out.txt"}));
}

TEST(TextPlayMergeFile, FullDiskDuringTheMergeLeavesTheFileAndNoTemporaryFile) {
    MergeFixture fixture;
    // The merged text is the longer one, so a file size limit at the present
    // size stops the merge part-way.
    ASSERT_GT(fixture.merged.size(), fixture.before.size());
    const rlim_t limit = fixture.before.size();
    const int status = fixture.ConvertInChild([limit] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(ReadFileBytes(fixture.path), fixture.before);
    EXPECT_EQ(fixture.dir.Listing(), (std::vector<std::string>{"in.lin", "out.txt"}));
}

}  // namespace
}  // namespace boardlark
