/*
 * Tests for RunConversion, the whole-file conversion entry point, and its helpers
 * ProposeOutputName, FolderOf and HoldsABoard. The tests write lin text into a ScratchDir, run a
 * conversion, and compare the output bytes, the RunResult or the thrown BoardlarkError. They pin
 * down when the output is created, replaced, appended to or left alone, and which OutputFate a
 * success or failure reports. They also cover refused file names, and input with a byte order mark
 * or mixed line ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>

#include "run/conversion_run.h"
#include "base/errors.h"
#include "test_support.h"

namespace boardlark {
namespace {

using testing::ReadFileBytes;
using testing::ScratchDir;

// Two boards after header lines. The second board's deal is split by a bare "\n" inside the
// record, so the reader must join the line ends it finds within a record.
const char* const kTwoBoards =
    "vg|Cup,Venue,I,1,2,A,0,B,0|\r\n"
    "rs|3NS=,4SN-1|\r\n"
    "pn|a,b,c,d|pg||\r\n"
    "qx|o1|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|n|mb|p|mb|p|mb|p|mb|p|pg||\r\n"
    "qx|o2|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,\n"
    "|mb|p|mb|p|mb|p|mb|p|pg||\r\n";

// Tourney output keeps only each board's label, deal and page mark, with the "o" dropped from the
// label. It fills in the fourth hand that the input's deals leave empty.
const char* const kTwoBoardsTourney =
    "qx|1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|pg||\r\n"
    "qx|2|md|4S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|pg||\r\n";

// Every other RunOptions field keeps its default, so each test changes only the kind and the
// append flag.
RunOptions Options(OutputKind kind, bool append = false) {
    RunOptions options;
    options.outputKind = kind;
    options.append = append;
    return options;
}

TEST(ProposeOutputName, CutsCharactersByCount) {
    struct Case {
        const char* input;
        std::optional<OutputKind> kind;
        const char* proposed;
    };
    // The text and pbn endings replace the last three characters, and the Tourney and Teach
    // suffixes replace the last four, with no check for a dot. So "board" minus "ard" gives
    // "botxt", and "ab" minus everything gives "_Tourney.lin".
    const Case cases[] = {
        {"C:\\hands\\match.lin", OutputKind::kTextFile, "C:\\hands\\match.txt"},
        {"C:\\hands\\match.lin", OutputKind::kPbnFile, "C:\\hands\\match.pbn"},
        {"C:\\hands\\match.lin", OutputKind::kDeepFinesse, "C:\\hands\\match.txt"},
        {"C:\\hands\\match.lin", OutputKind::kForumPartnersEW, "C:\\hands\\match.txt"},
        {"C:\\hands\\match.lin", OutputKind::kLinTourney, "C:\\hands\\match_Tourney.lin"},
        {"C:\\hands\\match.lin", OutputKind::kLinTeaching, "C:\\hands\\match_Teach.lin"},
        {"C:\\hands\\match.lin", std::nullopt, "C:\\hands\\match.txt"},
        {"C:\\hands\\board", OutputKind::kTextFile, "C:\\hands\\botxt"},
        {"ab", OutputKind::kLinTourney, "_Tourney.lin"},
    };
    // A kind of nullopt proposes the same ".txt" name as a text file.
    for (const Case& c : cases) EXPECT_EQ(ProposeOutputName(c.input, c.kind), c.proposed) << c.input;
    // The folder keeps its trailing separator, whether it is "\\" or "/"; a bare name has no
    // folder and gives an empty string.
    EXPECT_EQ(FolderOf("C:\\hands\\match.lin"), "C:\\hands\\");
    EXPECT_EQ(FolderOf("/home/u/match.lin"), "/home/u/");
    EXPECT_EQ(FolderOf("match.lin"), "");
}

TEST(ConversionRun, ConvertsAndReadsTheOutputBack) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kTwoBoards);
    std::string folderSeen;
    RunOptions options = Options(OutputKind::kLinTourney);
    // The observer is handed the input's folder, in FolderOf's form with a trailing "/".
    options.observer.recordInputFolder = [&](const std::string& folder) { folderSeen = folder; };
    const RunResult result = RunConversion(input, dir.File("out.lin"), options);
    EXPECT_EQ(ReadFileBytes(dir.File("out.lin")), kTwoBoardsTourney);
    EXPECT_EQ(result.boardsWritten, 2);
    EXPECT_EQ(folderSeen, dir.Path().string() + "/");
    // The input is untouched and no normalised copy is left behind.
    EXPECT_EQ(ReadFileBytes(input), kTwoBoards);
    // The listing must hold only the input and the output, so any working copy the run makes has
    // to be gone when it returns.
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"match.lin", "out.lin"}));
}

TEST(ConversionRun, AppendAddsAnEmptyLineThenTheBoards) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kTwoBoards);
    const std::string output = dir.Write("out.lin", "earlier\r\n");
    RunConversion(input, output, Options(OutputKind::kLinTourney, true));
    // An appending run first writes one "\r\n" after the existing bytes, then the boards.
    EXPECT_EQ(ReadFileBytes(output), std::string("earlier\r\n\r\n") + kTwoBoardsTourney);
}

TEST(ConversionRun, AppendToAMissingFileFailsBeforeAnythingIsWritten) {
    ScratchDir dir;
    // The bad label shows the order of checks: the missing output is reported before the input is
    // ever examined.
    const std::string input = dir.Write("match.lin", "qx|oX|md|1,|");  // the pre-pass would reject this label
    try {
        RunConversion(input, dir.File("missing.txt"), Options(OutputKind::kLinTourney, true));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "File not found: " + dir.File("missing.txt"));
    }
    // Nothing is created, not even the output file that was asked for.
    EXPECT_EQ(dir.Listing(), std::vector<std::string>{"match.lin"});
}

// A run that finds no board changes no file it would replace: a new output
// is created empty, an appending run adds only its parting empty line.
TEST(ConversionRun, FileWithoutDealsChangesNoExistingOutput) {
    ScratchDir dir;
    const std::string input = dir.Write("header.lin", "vg|x|\r\npn|a,b|\r\n");
    const std::string output = dir.Write("out.txt", "old\r\n");
    // With no board, appending still adds its one empty line and reports kAdded.
    const RunResult appended = RunConversion(input, output, Options(OutputKind::kLinTeaching, true));
    EXPECT_EQ(ReadFileBytes(output), "old\r\n\r\n");
    EXPECT_EQ(appended.boardsWritten, 0);
    EXPECT_EQ(appended.outputFate, OutputFate::kAdded);
    // Each kind is run without append, with play, over the file the appending run left. A run
    // without a board must not replace it, whatever the kind.
    for (const OutputKindFacts& facts : AllOutputKinds()) {
        RunOptions options = Options(facts.kind);
        options.includePlay = true;
        const RunResult kept = RunConversion(input, output, options);
        EXPECT_EQ(ReadFileBytes(output), "old\r\n\r\n") << facts.commandName;
        EXPECT_EQ(kept.outputFate, OutputFate::kLeftAsItWas) << facts.commandName;
    }
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"header.lin", "out.txt"}));

    // A new output is still created, empty, and its fate is kWritten.
    const RunResult fresh = RunConversion(input, dir.File("new.txt"), Options(OutputKind::kLinTeaching));
    EXPECT_EQ(ReadFileBytes(dir.File("new.txt")), "");
    EXPECT_EQ(fresh.outputFate, OutputFate::kWritten);
}

// The check before a paste is given a file name: a board anywhere, in any unit.
TEST(ConversionRun, HoldsABoardLooksAsFarAsTheFirstBoard) {
    const struct {
        const char* name;
        std::string lin;
        bool holds;
    } rows[] = {
        {"tournament file", kTwoBoards, true},
        {"header only", "vg|Cup,Venue,I,1,2,A,0,B,0|\r\npn|a,b,c,d|\r\n", false},
        {"text that is not lin", "Shopping list: eggs, milk\r\n", false},
        {"single hand", "pn|a,b,c,d|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|o|\n", true},
        {"a board after a bad label is not looked at", std::string(kTwoBoards) + "qx|oZ|md|1,|\r\n", true},
    };
    // HoldsABoard stops at the first board, so a bad label later in the text does not make it
    // false. A single-hand record without "qx" counts as a board.
    for (const auto& row : rows)
        EXPECT_EQ(HoldsABoard(RunInput::FromText("the clipboard", row.lin)), row.holds) << row.name;
}

// What a run tells of its output file, after it ended well or failed.
TEST(ConversionRun, TellsWhatItLeftInTheOutputFile) {
    ScratchDir dir;
    const std::string good = dir.Write("good.lin", kTwoBoards);
    EXPECT_EQ(RunConversion(good, dir.File("out.lin"), Options(OutputKind::kLinTourney)).outputFate,
              OutputFate::kWritten);
    EXPECT_EQ(RunConversion(good, dir.File("out.lin"), Options(OutputKind::kLinTourney, true)).outputFate,
              OutputFate::kAdded);

    // Board 2's result entry is no number: the run fails at it, after board 1.
    const std::string bad = dir.Write(
        "bad.lin", "rs|,,ANEX,|\r\n"
                   "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|o|mb|p|pg||\r\n"
                   "qx|o2|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|o|mb|p|pg||\r\n");
    // After board 1 is written: a new output keeps the partial file (kWritten), a replaced output
    // stays as it was, and an appended one keeps its addition.
    const struct {
        const char* name;
        bool existed;
        bool append;
        OutputFate fate;
    } rows[] = {
        {"new output", false, false, OutputFate::kWritten},
        {"existing output replaced", true, false, OutputFate::kLeftAsItWas},
        {"existing output appended to", true, true, OutputFate::kAdded},
    };
    for (const auto& row : rows) {
        const std::string output = dir.File("failed.pbn");
        // Each row starts from its own state of the output file.
        std::filesystem::remove(output);
        if (row.existed) dir.Write("failed.pbn", "old\r\n");
        try {
            RunConversion(bad, output, Options(OutputKind::kPbnFile, row.append));
            ADD_FAILURE() << row.name << ": no error";
        } catch (const BoardlarkError& error) {
            EXPECT_EQ(error.message(), "'A' is not a valid integer value") << row.name;
            EXPECT_EQ(error.outputFate(), row.fate) << row.name;
            EXPECT_EQ(error.boardsWritten(), 1) << row.name;
        }
    }
    // A run that fails before its first board leaves no file it made, in
    // any kind; a file that was there stays as it was.
    const std::string badFirst = dir.Write(
        "bad-first.lin", "rs|ANEX|\r\n"
                         "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|o|mb|p|pg||\r\n");
    for (const bool existed : {false, true}) {
        const std::string output = dir.File("none.pbn");
        std::filesystem::remove(output);
        if (existed) dir.Write("none.pbn", "old\r\n");
        try {
            RunConversion(badFirst, output, Options(OutputKind::kPbnFile));
            ADD_FAILURE() << "no error";
        } catch (const BoardlarkError& error) {
            // With no board written, a file the run made is removed (kNotCreated), and a file that
            // was there before is kept.
            EXPECT_EQ(error.outputFate(), existed ? OutputFate::kLeftAsItWas : OutputFate::kNotCreated);
            EXPECT_EQ(error.boardsWritten(), 0);
        }
        EXPECT_EQ(std::filesystem::exists(output), existed);
        if (existed) EXPECT_EQ(testing::ReadFileBytes(output), "old\r\n");
    }
    // A failure before the output is opened leaves nothing to tell.
    try {
        // The missing input fails before any output is touched, so the fate is kUntouched.
        RunConversion(dir.File("gone.lin"), dir.File("gone.pbn"), Options(OutputKind::kPbnFile));
        ADD_FAILURE() << "no error";
    } catch (const BoardlarkError& error) {
        EXPECT_EQ(error.outputFate(), OutputFate::kUntouched);
    }
}

TEST(ConversionRun, ErrorsNameTheFailure) {
    ScratchDir dir;
    // Board 1 is valid, but board 2's label "oA" is not a number. The whole file is checked before
    // the output is opened, so the failure leaves no output at all.
    const std::string bad = dir.Write("bad.lin", "qx|o1|md|1,|sv|o|\r\nqx|oA|md|1,|sv|o|\r\n");
    try {
        RunConversion(bad, dir.File("bad.txt"), Options(OutputKind::kLinTourney));
        FAIL() << "no error";
    } catch (const InvalidIntegerError& error) {
        EXPECT_STREQ(error.what(), "'A' is not a valid integer value");
    }
    // The input is never modified, even on failure.
    EXPECT_EQ(ReadFileBytes(bad), "qx|o1|md|1,|sv|o|\r\nqx|oA|md|1,|sv|o|\r\n");
    // The run failed before its first board: no output file is left.
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"bad.lin"}));

    try {
        // A missing input is named in the message, and no output is created for it.
        RunConversion(dir.File("nope.lin"), dir.File("nope.txt"), Options(OutputKind::kLinTourney));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "File not found: " + dir.File("nope.lin"));
    }
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"bad.lin"}));
}

// The system's file calls would end such a name at the NUL and reach another file.
TEST(ConversionRun, RefusesAFileNameHoldingANulByte) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kTwoBoards);
    // The NUL is added through std::string(1, '\0'), since a string literal would end there.
    const std::string inputCut = input + std::string(1, '\0') + "x";
    const std::string outputCut = dir.File("out.lin") + std::string(1, '\0') + ".bak";
    const struct {
        std::string input;
        std::string output;
        std::string message;
    } rows[] = {
        {inputCut, dir.File("out.lin"), "Invalid file name: " + inputCut},
        {input, outputCut, "Invalid file name: " + outputCut},
    };
    for (const auto& row : rows) {
        // Both the replacing path and the appending path must refuse the name, and neither may
        // create a file.
        for (const bool append : {false, true}) {
            try {
                RunConversion(row.input, row.output, Options(OutputKind::kLinTourney, append));
                ADD_FAILURE() << "no error for " << row.message;
            } catch (const FileError& error) {
                EXPECT_EQ(error.message(), row.message);
            }
        }
    }
    EXPECT_EQ(dir.Listing(), std::vector<std::string>{"match.lin"});
    EXPECT_EQ(ReadFileBytes(input), kTwoBoards);
}

TEST(ConversionRun, RefusesToWriteOverTheInput) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kTwoBoards);
    // The same file is named three ways: its own path, a symbolic link to it, and a path with
    // "/./". All three must be refused.
    std::filesystem::create_symlink(input, dir.File("link.lin"));
    const std::string sameByPath = dir.Path().string() + "/./match.lin";
    for (const std::string& output : {input, dir.File("link.lin"), sameByPath}) {
        // Refusal comes as FileError in both modes, before the input can be overwritten.
        EXPECT_THROW(RunConversion(input, output, Options(OutputKind::kLinTourney)), FileError) << output;
        EXPECT_THROW(RunConversion(input, output, Options(OutputKind::kLinTourney, true)), FileError) << output;
        EXPECT_EQ(ReadFileBytes(input), kTwoBoards);
    }
}

TEST(ConversionRun, DropsAByteOrderMarkAndReadsAnyLineEnd) {
    ScratchDir dir;
    // The byte order mark is dropped, a lone "\r" inside the first record is joined like the "\n"
    // case, and the last line has no line end. The output still equals kTwoBoardsTourney.
    const std::string input = dir.Write(
        "bom.lin", "\xEF\xBB\xBFqx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,\r|sv|n|\n"
                   "qx|o2|md|4S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,");
    RunConversion(input, dir.File("out.lin"), Options(OutputKind::kLinTourney));
    EXPECT_EQ(ReadFileBytes(dir.File("out.lin")), kTwoBoardsTourney);
}

}  // namespace
}  // namespace boardlark

namespace boardlark {
namespace {

// One board with two tricks of play, no names.
const char* const kPlayedBoard =
    "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|o|"
    "mb|p|mb|p|mb|p|mb|p|pg||pc|D3|pc|D2|pc|D5|pc|DA|pc|S5|pc|S3|\r\n";

// The merged text puts the tricks beside the diagram (T1 and T2 for the two tricks of play),
// follows with the auction table, and closes the board with one "--------" line.
const char* const kPlayedBoardMerged =
    "Brd 1    AK8                       T1:  D3 D2 D5 DA \r\n"
    "North    A53                       T2:  S5 S3 \r\n"
    "None     A932                      \r\n"
    "         QT6                       \r\n"
    "         \r\n"
    "JT532            Q76\r\n"
    "T9               KJ2\r\n"
    "QJ8              754\r\n"
    "AJ8              5432\r\n"
    "                 \r\n"
    "         94\r\n"
    "         Q8764\r\n"
    "         KT6\r\n"
    "         K97\r\n"
    "         \r\n"
    "\r\n"
    " W   N   E   S\r\n"
    "================\r\n"
    "     P   P   P\r\n"
    " P       \r\n"
    "--------\r\n"
    "\r\n";

// The same as Options, but for the text kind with play, which is written and then merged.
RunOptions TextWithPlay(bool append) {
    RunOptions options;
    options.outputKind = OutputKind::kTextFile;
    options.includePlay = true;
    options.append = append;
    return options;
}

// A new output holds exactly the merged text of the one board.
TEST(ConversionRun, TextWithPlayIsMergedAndWrittenAgain) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kPlayedBoard);
    RunConversion(input, dir.File("out.txt"), TextWithPlay(false));
    EXPECT_EQ(ReadFileBytes(dir.File("out.txt")), kPlayedBoardMerged);
}

TEST(ConversionRun, AppendingTextWithPlayKeepsEarlierTextByteForByte) {
    ScratchDir dir;
    const std::string input = dir.Write("match.lin", kPlayedBoard);
    // Earlier text: a board merged by an earlier run (one "--------" line),
    // odd line ends, and no line end at the very end.
    const std::string earlier = std::string(kPlayedBoardMerged) + "note ---\rBrd\nlast line";
    const std::string output = dir.Write("out.txt", earlier);
    RunConversion(input, output, TextWithPlay(true));
    // The earlier text, including its "---" and "Brd" fragments and odd line ends, is kept byte
    // for byte. It is followed by the run's one "\r\n" and the newly merged board.
    EXPECT_EQ(ReadFileBytes(output), earlier + "\r\n" + kPlayedBoardMerged);

    // Appending twice more: each run merges only its own board.
    RunConversion(input, output, TextWithPlay(true));
    // A second appending run leaves the first run's merged board as it was and adds its own after
    // another "\r\n".
    EXPECT_EQ(ReadFileBytes(output), earlier + "\r\n" + kPlayedBoardMerged + "\r\n" + kPlayedBoardMerged);
}

}  // namespace
}  // namespace boardlark
