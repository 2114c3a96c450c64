// Alert explanations and commentary kept with --notes: where each item stands
// in PBN and in the text listing, byte for byte, through the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run/conversion_run.h"
#include "base/errors.h"
#include "base/text_io.h"
#include "run_boardlark.h"
#include "board_one_fixture.h"
#include "test_support.h"
#include "writers/notes.h"

namespace boardlark {
namespace {

using testing::Outcome;
using testing::RunBoardlark;
using testing::ScratchDir;

// Dealer North; no header, so the result tags are empty and no leader is known
// (the trick columns start from West: West JT532, North AK8, East Q76, South 94).
const std::string& kDealItems = testing::kBoardOneItems;
const std::string& kPbnTags = testing::kBoardOnePbnTags;

// The result tags of a board whose calls and cards tell no result.
const std::string kNoResultTags =
    "[Declarer \"\"]\r\n"
    "[Contract \"\"]\r\n"
    "[Result \"\"]\r\n"
    "[Score \"NS \"]\r\n";

// The diagram lines 4 to 18, the same for every case (the first three carry
// the play beside them).
const std::string kTextDiagramRest =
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
    "================\r\n";

struct Placement {
    const char* what;
    std::string items;  // after the vulnerability
    std::string pbnAfterTags;
    std::string textWithPlay;
    std::string pbnResultTags = kNoResultTags;
};

const std::vector<Placement>& Placements() {
    static const std::vector<Placement> cases = {
        {"remark before the first call, between calls, after a card, at the end; suit marks; '}'",
         "nt|hi all|mb|1C|mb|1H!|an|Michaels !h and !S|nt|wow|mb|p|mb|p|mb|p|pg||pc|S6|pc|S4|nt|good card|"
         "pc|S2|pc|SA|pg||pc|H3|mc|9|nt|well }played|nt||",
         "{hi all}\r\n"
         "[Auction \"N\"]\r\n"
         "1C    1H =1= {wow} Pass  Pass\r\n"
         "Pass  \r\n"
         "[Note \"1:Michaels H and S\"]\r\n"
         "[Play \"S\"]\r\n"
         "S4 {good card} S2 SA S6 \r\n"
         "-  -  H3 ;well }played\r\n"
         "{} -  \r\n"
         "*\r\n"
         "\r\n",
         "Brd 1    AK8                       T1:  S6 S4 S2 SA \r\n"
         "North    A53                       T2:  H3 \r\n"
         "NS       A932                      \r\n"
         "         QT6                       \r\n"
         "         \r\n" +
             kTextDiagramRest +
             "     1C  1H! P\r\n"
             " P   P       \r\n"
             "Alerts:\r\n"
             "1. 1H: Michaels H and S\r\n"
             "--------\r\n"
             "\r\n"
             "Commentary:\r\n"
             "  hi all\r\n"
             "  wow\r\n"
             "  good card\r\n"
             "  well }played\r\n"
             "  \r\n"
             "\r\n",
         // No results list: 1H by East (North deals), nine tricks claimed.
         "[Declarer \"E\"]\r\n"
         "[Contract \"1H\"]\r\n"
         "[Result \"9\"]\r\n"
         "[Score \"NS -140\"]\r\n"},
        {"alert without text; quotes and backslash; a call explained twice; after the end mark; merge words",
         "mb|1N!|an| |mb|2C!|an|say \"a\\b\"|an|and more|mb|p|mb|p|mb|p|nt|after the auction|pg||nt|before the lead|"
         "pc|S6|pc|S4|pc|S2|pc|SA|pg||nt|Brd ---|",
         "[Auction \"N\"]\r\n"
         "1NT!  2C =1= =2= Pass  Pass\r\n"
         "Pass  \r\n"
         "{after the auction}\r\n"
         "{before the lead}\r\n"
         "[Note \"1:say \\\"a\\\\b\\\"\"]\r\n"
         "[Note \"2:and more\"]\r\n"
         "[Play \"\"]\r\n"
         "S2 SA {Brd ---} S6 S4 \r\n"
         "*\r\n"
         "\r\n",
         "Brd 1    AK8                       T1:  S6 S4 S2 SA \r\n"
         "North    A53                       \r\n"
         "NS       A932                      \r\n"
         "         QT6\r\n"
         "         \r\n" +
             kTextDiagramRest +
             "     1NT!2C! P\r\n"
             " P   P       \r\n"
             "Alerts:\r\n"
             "1. 2C: say \"a\\b\"\r\n"
             "2. 2C: and more\r\n"
             "--------\r\n"
             "\r\n"
             "Commentary:\r\n"
             "  after the auction\r\n"
             "  before the lead\r\n"
             "  Brd ---\r\n"
             "\r\n"},
        {"no call and no card: every remark before the auction; an explanation of no call",
         "an|opening lead first|nt|one|pg||nt|two|",
         "{one}\r\n"
         "{two}\r\n"
         "[Auction \"N\"]\r\n"
         "[Note \"1:opening lead first\"]\r\n"
         "[Play \"\"]\r\n"
         "*\r\n"
         "\r\n",
         "Brd 1    AK8                       \r\n"
         "North    A53                       \r\n"
         "NS       A932\r\n"
         "         QT6\r\n"
         "         \r\n" +
             kTextDiagramRest +
             "         \r\n"  // the dealer's lead-in and the open cell
             "Alerts:\r\n"
             "1. opening lead first\r\n"
             "--------\r\n"
             "\r\n"
             "Commentary:\r\n"
             "  one\r\n"
             "  two\r\n"
             "\r\n"},
    };
    return cases;
}

std::string Convert(const ScratchDir& dir, const std::string& items, std::vector<std::string> options) {
    const std::string input = dir.Write("board.lin", kDealItems + items + "\r\n");
    std::vector<std::string> args = {"convert", "-q", "-o", "-"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(input);
    const Outcome outcome = RunBoardlark(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome.out;
}

TEST(Notes, StandWhereTheyWereWrittenInPbnAndText) {
    ScratchDir dir;
    for (const Placement& placement : Placements()) {
        SCOPED_TRACE(placement.what);
        EXPECT_EQ(Convert(dir, placement.items, {"--to", "pbn", "--notes"}), kPbnTags + placement.pbnResultTags + placement.pbnAfterTags);
        EXPECT_EQ(Convert(dir, placement.items, {"--to", "text", "--play", "--notes"}), placement.textWithPlay);
    }
}

TEST(Notes, OffByDefaultAndOnlyForTheKindsThatKeepThem) {
    ScratchDir dir;
    const std::string items = Placements()[0].items;
    const std::string plain = Convert(dir, items, {"--to", "pbn"});
    EXPECT_EQ(plain.find('{'), std::string::npos);
    EXPECT_NE(plain.find("1H!"), std::string::npos);

    const std::string input = dir.Write("board.lin", kDealItems + items + "\r\n");
    const Outcome forum = RunBoardlark({"convert", "--to", "fullhand", "--notes", input});
    EXPECT_EQ(forum.status, 2);
    EXPECT_EQ(forum.err,
              "boardlark: --notes goes with the text and pbn kinds\n"
              "Run 'boardlark convert --help' for usage.\n");
}

TEST(Notes, CommentaryWrapsAt78ColumnsKeepingEveryByte) {
    const std::string words = "ahollan1: ACBL Convention Cards for all Fleisher Team, see the site of the "
                              "federation for the details of both systems";
    const std::string longWord(90, 'x');
    const BoardNotes notes("nt|" + words + "|nt|" + longWord + "|nt|" + std::string(75, 'y') + "\xC3\xA9zz|");
    StringSink out;
    WriteTextCommentary(out, notes);
    EXPECT_EQ(out.Text(),
              "Commentary:\r\n"
              "  ahollan1: ACBL Convention Cards for all Fleisher Team, see the site of the\r\n"
              "    federation for the details of both systems\r\n"
              "  " + std::string(76, 'x') + "\r\n"
              "    " + std::string(14, 'x') + "\r\n"
              "  " + std::string(75, 'y') + "\r\n"  // not inside the two bytes of one letter
              "    \xC3\xA9zz\r\n"
              "\r\n");
}

// The text listing less its notes blocks: the alerts end at the separator line
// (merged play may follow it), the commentary with its closing empty line.
std::string WithoutTextNotes(const std::string& text) {
    std::string kept;
    bool inAlerts = false;
    bool inCommentary = false;
    for (const std::string& line : SplitLines(text, false)) {
        if (inAlerts && line.rfind("--------", 0) == 0) inAlerts = false;
        if (inCommentary && line.empty()) {
            inCommentary = false;
            continue;
        }
        if (line == "Alerts:") inAlerts = true;
        if (line == "Commentary:") inCommentary = true;
        if (!inAlerts && !inCommentary) kept += line + "\r\n";
    }
    return kept;
}

// Whatever a real file does without notes, it does with them: the same
// failure, or a listing that is the one without notes plus the notes blocks.
TEST(Notes, EveryRealFileConvertsWithNotesAsWithout) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(testing::CorpusPath("real")))
        if (entry.path().extension() == ".lin") files.push_back(entry.path().string());
    ASSERT_GE(files.size(), 40u);
    ScratchDir dir;
    const auto convert = [&dir](const std::string& file, OutputKind kind, bool notes, std::string& failure) {
        RunOptions options;
        options.outputKind = kind;
        options.includePlay = true;
        options.notes = notes;
        failure.clear();
        // A failing run keeps a file it would replace: each run starts from none.
        std::filesystem::remove(dir.File(notes ? "with" : "without"));
        try {
            RunConversion(file, dir.File(notes ? "with" : "without"), options);
        } catch (const BoardlarkError& error) {
            failure = error.message();
        }
        // A run that fails before its first board leaves no file.
        const std::string output = dir.File(notes ? "with" : "without");
        return std::filesystem::exists(output) ? ReadWholeFile(output) : std::string();
    };
    for (const std::string& file : files) {
        for (const OutputKind kind : {OutputKind::kTextFile, OutputKind::kPbnFile}) {
            std::string failure;
            std::string failureWithNotes;
            const std::string without = convert(file, kind, false, failure);
            const std::string with = convert(file, kind, true, failureWithNotes);
            EXPECT_EQ(failureWithNotes, failure) << file;
            if (kind == OutputKind::kTextFile) {
                EXPECT_EQ(WithoutTextNotes(with), without) << file;
            }
        }
    }
}

}  // namespace
}  // namespace boardlark
