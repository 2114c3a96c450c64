/*
 * Renders a DealAnalysis as text in three forms: PBN tags with a hex trick string and a
 * fixed-width result table, a padded grid for the text listing, and a JSON member that follows a
 * preceding member. Counts are read as tricks[declarer][strain], each builder appending to one
 * string it returns.
 */
#include "dd/analysis_text.h"

#include <algorithm>
#include <string_view>

#include "base/text_io.h"
#include "writers/json_text.h"

namespace boardlark::dd {

namespace {

// Full declarer words for the grid's row labels, indexed alike with the rows of analysis.tricks.
constexpr std::string_view kDeclarerWords[] = {"North", "South", "East", "West"};
constexpr int kGridLabelWidth = 9;  // the diagram's label column
constexpr int kGridCellWidth = 3;

// Right-aligns text in width columns; text wider than width is appended whole, with no padding.
void PadLeft(std::string& line, std::string_view text, int width) {
    line.append(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ');
    line += text;
}

void PadRight(std::string& line, std::string_view text, int width) {
    line += text;
    line.append(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ');
}

// Any count of ten or more widens the PBN result column to two characters.
bool AnyTenOrMore(const DealAnalysis& analysis) {
    for (const auto& row : analysis.tricks)
        for (const int tricks : row)
            if (tricks >= 10) return true;
    return false;
}

// Appends one tag line, [Name "value"], with the value inserted as given.
void AddTag(std::string& text, std::string_view name, std::string_view value) {
    text += '[';
    text += name;
    text += " \"";
    text += value;
    text += "\"]";
    text += kLineEnd;
}

}  // namespace

std::string PbnAnalysisTags(const DealAnalysis& analysis) {
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string tricks;
    // One hex digit per count, masked to four bits, in declarer-then-strain order: twenty digits,
    // 13 tricks giving 'd'.
    for (const auto& row : analysis.tricks)
        for (const int count : row) tricks += kHexDigits[count & 15];

    std::string text;
    AddTag(text, "DoubleDummyTricks", tricks);
    if (analysis.parKnown) {
        AddTag(text, "OptimumScore", analysis.optimumScore);
        AddTag(text, "ParContract", analysis.parContract);
    }
    // The result column is as wide as its widest value, as the standard asks.
    const int resultWidth = AnyTenOrMore(analysis) ? 2 : 1;
    AddTag(text, "OptimumResultTable",
           resultWidth == 2 ? "Declarer;Denomination\\2R;Result\\2R" : "Declarer;Denomination\\2R;Result\\1R");
    // Each row is the declarer letter, the strain right-aligned in two, then the tricks: with
    // width 2, North's nine in notrump reads "N NT  9".
    for (std::size_t declarer = 0; declarer < 4; ++declarer) {
        for (std::size_t strain = 0; strain < 5; ++strain) {
            text += kDeclarerLetters[declarer];
            text += ' ';
            PadLeft(text, kStrainNames[strain], 2);
            text += ' ';
            PadLeft(text, std::to_string(analysis.tricks[declarer][strain]), resultWidth);
            text += kLineEnd;
        }
    }
    return text;
}

std::string TextAnalysisGrid(const DealAnalysis& analysis) {
    std::string text(kLineEnd);
    PadRight(text, "Tricks", kGridLabelWidth);
    // Each heading and each count is right-aligned in a three-wide cell, after the nine-wide label
    // column.
    for (const char* strain : kStrainNames) PadLeft(text, strain, kGridCellWidth);
    text += kLineEnd;
    for (std::size_t declarer = 0; declarer < 4; ++declarer) {
        PadRight(text, kDeclarerWords[declarer], kGridLabelWidth);
        for (const int tricks : analysis.tricks[declarer]) PadLeft(text, std::to_string(tricks), kGridCellWidth);
        text += kLineEnd;
    }
    text += analysis.parKnown ? "Par: " + analysis.optimumScore + " (" + analysis.parContract + ")"
                              : std::string("Par: not known without a dealer");
    text += kLineEnd;
    return text;
}

namespace {

// A std::string that the JSON helpers write into.
struct StringWriter {
    std::string& text;
    void Write(std::string_view part) { text += part; }
};

}  // namespace

std::string JsonAnalysisMember(const DealAnalysis& analysis) {
    // The leading comma lets the member follow the board's previous member directly.
    std::string text = ",\"doubleDummy\":{\"tricks\":{";
    for (std::size_t declarer = 0; declarer < 4; ++declarer) {
        if (declarer > 0) text += ',';
        text += '"';
        text += kDeclarerLetters[declarer];
        text += "\":{";
        for (std::size_t strain = 0; strain < 5; ++strain) {
            if (strain > 0) text += ',';
            text += '"';
            text += kStrainNames[strain];
            text += "\":" + std::to_string(analysis.tricks[declarer][strain]);
        }
        text += '}';
    }
    text += "},\"par\":";
    if (analysis.parKnown) {
        StringWriter out{text};
        text += "{\"score\":";
        // Score and contracts are written by WriteJsonString, while the keys and numbers are
        // appended as they are.
        WriteJsonString(out, analysis.optimumScore);
        text += ",\"contracts\":";
        WriteJsonString(out, analysis.parContract);
        text += '}';
    } else {
        text += "null";
    }
    return text + '}';
}

std::string JsonNoAnalysisMember(const std::string& reason) {
    std::string text = ",\"doubleDummy\":{\"notAnalysed\":";
    StringWriter out{text};
    WriteJsonString(out, reason);
    return text + '}';
}

// An empty line precedes the message, as the grid's block begins with one.
std::string TextNoAnalysisLine(const std::string& reason) {
    return std::string(kLineEnd) + "No double-dummy analysis: " + reason + std::string(kLineEnd);
}

}  // namespace boardlark::dd
