#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/line_source.h"
#include "lin/prepass.h"

namespace boardlark {
namespace {

using Lines = std::vector<std::string>;

// The normalised lines the run reads from an input of these lines (each
// given a line end, so the source gives back exactly these lines).
Lines NormalisedLines(const Lines& inputLines) {
    std::string text;
    for (const std::string& line : inputLines) text += line + "\r\n";
    MemoryLineSource input(text, true);
    NormalisedLineSource normalised(input);
    Lines output;
    for (std::string line; normalised.Next(line);) output.push_back(line);
    return output;
}

TEST(PrePass, EmptyInputGivesNoLines) {
    EXPECT_EQ(NormalisedLines({}), Lines{});
    EXPECT_EQ(NormalisedLines({"", ""}), Lines{});
}

TEST(PrePass, RecutsIntoHeaderLineAndOneLinePerBoardItem) {
    const Lines input = {
        "vg|Cup,Venue,I,1,2,A,0,B,0|",
        "rs|3NS=,4SN-1|",
        "pn|a,b,c,d|pg||",
        "qx|o1|st||md|3SA,|sv|o|",
        "mb|p|mb|p|",
        "mb|p|mb|p|pg||",
        "pc|SA|qx|o2|md|1,|sv|n|qx|c2|md|1,|sv|n|",
    };
    const Lines expected = {
        "vg|Cup,Venue,I,1,2,A,0,B,0|rs|3NS=,4SN-1|pn|a,b,c,d|pg||",
        "qx|o1|st||md|3SA,|sv|o|mb|p|mb|p|mb|p|mb|p|pg||pc|SA|",
        "qx|o2|md|1,|sv|n|",
        "qx|c2|md|1,|sv|n|",
    };
    EXPECT_EQ(NormalisedLines(input), expected);
}

TEST(PrePass, FirstLineStartingWithBoardItemLeavesAnEmptyHeaderLine) {
    EXPECT_EQ(NormalisedLines({"qx|o1|md|1,|sv|o|"}), (Lines{"", "qx|o1|md|1,|sv|o|"}));
    EXPECT_EQ(NormalisedLines({"vg|x|", "pn|a|"}), (Lines{"vg|x|pn|a|"}));
}

TEST(PrePass, AddsVulnerabilityByBoardNumber) {
    struct Case {
        std::string line;
        std::string expected;
    };
    const Case cases[] = {
        {"qx|o17|md|1,|mb|p|", "qx|o17|md|1,|sv|0|mb|p|"},
        {"qx|o18|md|1,|mb|p|", "qx|o18|md|1,|sv|n|mb|p|"},
        {"qx|c32|md|1,|mb|p|", "qx|c32|md|1,|sv|e|mb|p|"},
        {"qx|16|md|1,|mb|p|", "qx|16|md|1,|sv|e|mb|p|"},
        {"qx|c7|md|1,|mb|p|", "qx|c7|md|1,|sv|b|mb|p|"},
        {"qx|7|md|1,|mb|p|", "qx|7|md|1,|sv|b|mb|p|"},
        {"qx|o-1|md|1,|mb|p|", "qx|o-1|md|1,|sv|n|mb|p|"},
        // No call: before the first page mark; neither: at the start of the line.
        {"qx|o4|md|1,|pg||", "qx|o4|md|1,|sv|b|pg||"},
        {"qx|o5|md|1,|", "sv|n|qx|o5|md|1,|"},
        {"qx|o5|md|1,|sv|o|", "qx|o5|md|1,|sv|o|"},
        // The first call of the line, even one before the board item.
        {"mb|p|qx|o2|md|1,|", "sv|n|mb|p|qx|o2|md|1,|"},
    };
    for (const Case& c : cases) {
        const Lines result = NormalisedLines({c.line});
        std::string joined;
        for (const auto& line : result) joined += line;
        EXPECT_EQ(joined, c.expected) << c.line;
    }
}

TEST(PrePass, CarriesTheLabelToDealsOnLaterLines) {
    EXPECT_EQ(NormalisedLines({"qx|o3|", "md|1,|mb|p|"}), (Lines{"", "qx|o3|md|1,|sv|e|mb|p|"}));
}

TEST(PrePass, CutsBoardTailAfterTheBoardItem) {
    struct Case {
        std::string line;
        std::string expected;
    };
    const Case cases[] = {
        {"qx|o12,BOARD 12|md|1S|sv|o|", "qx|o12|md|1S|sv|o|"},
        {"qx|o1,BOARD 1|x|", "qx|o1|x|"},
        {"qx|o1,BOARD 1", "qx|o1"},
        // Only a tail at a position above 5 is cut.
        {"qx|5,BOARD 5|md|1,|sv|o|", "qx|5,BOARD 5|md|1,|sv|o|"},
        // A deal before the board item does not end the tail.
        {"pg||md|1,|sv|o|qx|o2,BOARD 2|x|", "pg||md|1,|sv|o|qx|o2|x|"},
        // A ",BOARD" before the board item is text of another item and stays.
        {"nt|a,BOARD b|md|1,|sv|o|qx|o2|", "nt|a,BOARD b|md|1,|sv|o|qx|o2|"},
    };
    for (const Case& c : cases) {
        const Lines result = NormalisedLines({c.line});
        std::string joined;
        for (const auto& line : result) joined += line;
        EXPECT_EQ(joined, c.expected) << c.line;
    }
}

TEST(PrePass, OnlyTheFirstLineCanBeASingleHandRecordAndItsLabelIsNotChecked) {
    // No board title: the rewritten record carries the label "|", which is
    // neither read nor checked; the later "pn|" line is joined on unchanged.
    // The board item stands as an item of its own after the names.
    const Lines input = {"pn|a,b,c,d|md|1SA,|sv|o|mb|p|", "pn|e|md|2,|sv|o|"};
    const Lines expected = {"vg|History Hand,,P,|,|,,,,,|rs||pn|a,b,c,d|",
                            "qx|o||md|1SA,|sv|o|mb|p|pn|e|md|2,|sv|o|"};
    EXPECT_EQ(NormalisedLines(input), expected);
    EXPECT_EQ(NormalisedLines({"", "pn|a|md|1,|sv|o|"}), Lines{"pn|a|md|1,|sv|o|"});
}

// Empty items before the names, as links write them, still make a record.
TEST(PrePass, RecordAfterEmptyItemsIsRewritten) {
    const Lines expected = {"vg|History Hand,,P,5,5,,,,,|rs|1SS=|st||pn|a,b,c,d|st|",
                            "qx|o5|md|1SA,|ah|Board 5|sv|o|mb|1S|mb|p|mb|p|mb|p|pg||pc|SA|mc|7|"};
    EXPECT_EQ(NormalisedLines({"st||pn|a,b,c,d|st||md|1SA,|ah|Board 5|sv|o|mb|1S|mb|p|mb|p|mb|p|pg||pc|SA|mc|7|"}),
              expected);
}

TEST(PrePass, RejectsLabelsThatAreNotWholeNumbers) {
    struct Case {
        Lines input;
        std::string message;
    };
    const Case cases[] = {
        // An empty label is not read as a number; a deal without "sv|" needs one.
        {{"qx|o|md|3S,|mb|p|"}, "'' is not a valid integer value"},
        {{"qx||st||md|3S,|rh||ah|Board x|pg||"}, "'' is not a valid integer value"},
        {{"qx|oA1|"}, "'A1' is not a valid integer value"},
        {{"qx|O1|"}, "'O1' is not a valid integer value"},
        {{"md|3S,|mb|p|"}, "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        try {
            NormalisedLines(c.input);
            ADD_FAILURE() << "no error for " << c.input[0];
        } catch (const InvalidIntegerError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(PrePass, LongLineIsHandledInOnePass) {
    std::string line = "qx|o1|md|3SA,|sv|o|";
    for (int i = 0; i < 200000; ++i) line += "pc|S2|an|x|";
    const Lines result = NormalisedLines({line, "qx|o2|md|1,|sv|o|"});
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[1], line);
}

}  // namespace
}  // namespace boardlark
