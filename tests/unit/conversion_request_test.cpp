// The request every front end fills: its fields by name, its checks and their
// words, and the lines that say how a run ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run/conversion_request.h"
#include "run/input_source.h"
#include "run/run_analysis.h"

namespace boardlark {
namespace {

// Sets each named field in turn on a default request.
ConversionRequest RequestOf(std::initializer_list<std::pair<const char*, const char*>> fields) {
    ConversionRequest request;
    for (const auto& [name, value] : fields) SetRequestField(request, name, value);
    return request;
}

TEST(ConversionRequest, NamedFieldsMakeTheRunOptions) {
    // Kind names are matched case-insensitively, and both "1" and "true" turn a switch on. Naming
    // West gives rotation 1.
    const RunOptions options =
        CheckRequest(RequestOf({{"kind", "TEXT"}, {"rotate", "West"}, {"play", "1"}, {"notes", "true"}, {"courier", "0"}}));
    EXPECT_EQ(options.outputKind, OutputKind::kTextFile);
    EXPECT_EQ(options.rotation, 1);
    EXPECT_TRUE(options.includePlay);
    EXPECT_TRUE(options.notes);
    EXPECT_FALSE(options.courierTag);
    EXPECT_FALSE(options.append);
    EXPECT_FALSE(options.doubleDummy);

    // Untouched, each switch keeps its default: the Courier tag is on.
    const RunOptions plain = CheckRequest(RequestOf({{"kind", "3"}}));
    EXPECT_EQ(plain.outputKind, OutputKind::kForumFullHand);
    EXPECT_TRUE(plain.courierTag);
    EXPECT_EQ(plain.rotation, 0);

    // An unknown field name throws RequestRefusedError carrying a message, not silently ignored.
    ConversionRequest request;
    try {
        SetRequestField(request, "colour", "1");
        ADD_FAILURE() << "a field that is no field was taken";
    } catch (const RequestRefusedError& refused) {
        EXPECT_EQ(refused.message(), "no request field 'colour'");
    }
}

// Each input is classified once from what the user gave, and named in messages by its label.
TEST(InputSource, ArgumentsAreClassifiedOnceAndLabelled) {
    using Kind = InputSource::Kind;
    // This link is over 60 characters long, so its label is cut to the first 60 and followed by
    // "...".
    const std::string longLink = "https://www.bridgebase.com/tools/handviewer.html?lin=pn|South,West,North,East|";
    struct Case {
        std::string argument;
        Kind kind;
        std::string label;
    };
    const std::vector<Case> cases = {
        {"-", Kind::kStandardInput, "standard input"},
        {"match.lin", Kind::kFile, "match.lin"},
        {"www.bridgebase.com/x?lin=md|1|", Kind::kLink, "www.bridgebase.com/x?lin=md|1|"},
        {longLink, Kind::kLink, longLink.substr(0, 60) + "..."},
    };
    for (const Case& c : cases) {
        const InputSource source = ClassifyInput(c.argument);
        EXPECT_EQ(source.kind, c.kind) << c.argument;
        EXPECT_EQ(source.Label(), c.label) << c.argument;
        // Only plain files have a file name to build an output name from.
        EXPECT_EQ(source.HasFileName(), c.kind == Kind::kFile) << c.argument;
    }
    // A file that exists is a file, whatever its name looks like.
    const std::string linkLikeName = "www.input-source-test.lin";
    // The file is made in the current working directory. While it exists the name classifies as a
    // file; once it is removed, the same text classifies as a link.
    std::ofstream(linkLikeName) << "md|1|";
    EXPECT_EQ(ClassifyInput(linkLikeName).kind, Kind::kFile);
    std::filesystem::remove(linkLikeName);
    EXPECT_EQ(ClassifyInput(linkLikeName).kind, Kind::kLink);

    // Pasted text carries the label it was given and has no file name.
    const InputSource pasted = PastedInput("the clipboard", "md|1|");
    EXPECT_EQ(pasted.Label(), "the clipboard");
    EXPECT_FALSE(pasted.HasFileName());
}

// One request to check: its fields, its inputs, the refusal expected, and whether that refusal
// should point to the usage line.
struct Refusal {
    std::vector<std::pair<const char*, const char*>> fields;
    std::vector<std::string> inputs;
    std::string message;  // empty: the request runs
    bool pointsToUsage;
};

// Every front end refuses with these words; the command line adds its usage line where asked.
TEST(ConversionRequest, RefusalsNameWhatGoesWithWhat) {
    // Every kind but json, as the refusals word it.
    const std::string notJson = "text, pbn, df, fullhand, onehand, leftdummy, rightdummy, partners-ns, partners-ew, "
                                "tourney and teach kinds";
    const std::vector<Refusal> cases = {
        {{{"kind", "html"}}, {"a.lin"}, "output kind 'html' is not available in this version", true},
        {{{"kind", "pbn"}, {"rotate", "up"}}, {"a.lin"}, "--rotate: up not in {south, west, north, east}", true},
        {{{"kind", "pbn"}, {"output", "x.pbn"}}, {"a.lin", "b.lin"}, "-o goes with a single input file", true},
        {{{"kind", "text"}, {"output", "-"}, {"append", "1"}}, {"a.lin"}, "--append cannot be used with '-o -'", true},
        {{{"kind", "text"}, {"append", "1"}}, {"-"}, "--append needs -o OUTPUT when the input is '-' or a link", true},
        {{{"kind", "df"}, {"notes", "1"}}, {"a.lin"}, "--notes goes with the text and pbn kinds", true},
        {{{"kind", "json"}, {"rotate", "south"}}, {"a.lin"}, "--rotate goes with the " + notJson, true},
        {{{"kind", "json"}, {"append", "1"}}, {"a.lin"}, "--append goes with the " + notJson, true},
        // Switches every kind takes, and the seat named for a kind that turns.
        {{{"kind", "tourney"}, {"play", "1"}, {"courier", "0"}, {"rotate", "east"}}, {"a.lin"}, "", false},
    };
    for (const Refusal& c : cases) {
        ConversionRequest request;
        // The inputs are classified before the fields are set, because the -o and --append checks
        // depend on how many inputs there are and what kind they are.
        request.inputs = ClassifyInputs(c.inputs);
        for (const auto& [name, value] : c.fields) SetRequestField(request, name, value);
        try {
            // A request that passes must be the one with an empty message; one that throws must
            // match both the wording and the pointsToUsage flag.
            CheckRequest(request);
            EXPECT_EQ(c.message, "") << "the request ran";
        } catch (const RequestRefusedError& refused) {
            EXPECT_EQ(refused.message(), c.message);
            EXPECT_EQ(refused.pointsToUsage(), c.pointsToUsage) << c.message;
        }
    }
}

// Which refusal comes depends on the build. With analysis available it is a usage refusal about
// the kind; without it, the refusal is about the build and does not point to the usage line.
TEST(ConversionRequest, AnalysisIsRefusedWhereTheBuildHasNoneAndWithAKindThatTakesNone) {
    ConversionRequest request = RequestOf({{"kind", "df"}, {"dd", "1"}});
    try {
        CheckRequest(request);
        ADD_FAILURE() << "--dd ran with the df kind";
    } catch (const RequestRefusedError& refused) {
        if (IsDoubleDummyAvailable()) {
            EXPECT_EQ(refused.message(), "--dd goes with the text, pbn and json kinds");
            EXPECT_TRUE(refused.pointsToUsage());
        } else {
            EXPECT_EQ(refused.message(), "--dd: double-dummy analysis is not available in this build");
            EXPECT_FALSE(refused.pointsToUsage());
        }
    }
}

TEST(ConversionRequest, LinesThatSayHowARunEnded) {
    RunResult one;
    one.boardsWritten = 1;
    RunResult none;
    none.outputFate = OutputFate::kLeftAsItWas;
    // One board is singular. A run that kept its output says so after "0 boards".
    EXPECT_EQ(RunOutcomeLine("a.lin", "a.pbn", one), "a.lin -> a.pbn (1 board)");
    EXPECT_EQ(RunOutcomeLine("a.lin", "a.pbn", none), "a.lin -> a.pbn (0 boards; left as it was)");
    EXPECT_EQ(RunFailureLine("a.lin", "Invalid integer: x"), "a.lin: Invalid integer: x");
    EXPECT_EQ(RunCancelledLine("a.lin"), "Cancelled: a.lin");
    EXPECT_EQ(SeveralRunsLine(1, 1, 1), "Converted 1 of 1 file: 1 board written");
    // The arguments are files converted, files given, and boards written, so (2, 3, 57) reads
    // "Converted 2 of 3 files: 57 boards written"; a count of one is singular.
    EXPECT_EQ(SeveralRunsLine(2, 3, 57), "Converted 2 of 3 files: 57 boards written");
}

}  // namespace
}  // namespace boardlark
