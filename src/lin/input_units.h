#pragma once
// The units of an input: the parts of it that are converted each as if it were
// a file of its own, from fresh state.
//
// - A hand-history file, whose first line is a single-hand record: every later
//   line that is a record starts a unit of its own; lines of other shapes stay
//   with the record before them.
// - A link file, whose first non-blank line is a handviewer or movie link: each
//   link is a unit, read as the lin it carries (decoded, split at its own line
//   ends, and split again into records as a hand-history file would be). Blank
//   lines are skipped; any other line stays with the link before it.
// - Any other input is one unit: the whole input, as it is.
//
// Memory is bounded by the longest line (a link's decoded lin counts as one).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/line_source.h"

namespace boardlark {

// The lin of a link made ready for the pre-pass as the first line of a file of
// its own: the decoded lin, and for a single hand that carries no names
// ("st||md|..." or "md|...") an empty names item in front of it. Throws
// LinkWithoutLinError as DecodeLink does.
std::string LinkLin(std::string_view line);

class InputUnits {
public:
    explicit InputUnits(LineSource& input);
    ~InputUnits();
    InputUnits(const InputUnits&) = delete;
    InputUnits& operator=(const InputUnits&) = delete;

    // Moves to the next unit (the first on the first call); false when no unit
    // is left. An input that is not a link file always has a first unit, even
    // when it is empty. Throws LinkWithoutLinError for a link that carries no lin.
    bool NextUnit();
    // The lines of the current unit; its Next returns false where the unit ends.
    // Its LineStart and TotalBytes are those of the whole input.
    LineSource& Lines();
    // When every line left in the input belongs to the current unit as it
    // stands (a plain input that is not a hand history, past its first line):
    // the input itself, for a reader that takes the rest in blocks. Else null.
    LineSource* PlainRest();

private:
    class UnitLines;
    enum class Mode { Undecided, Plain, Links };

    void DecideMode();
    bool NextLogicalLine(std::string_view& line, bool& startsFile);
    bool NextPlainLine(std::string_view& line, bool& startsFile);
    bool NextLinkFileLine(std::string_view& line, bool& startsFile);
    bool NextUnitLine(std::string_view& line);
    bool PassesLinesThrough() const;

    LineSource& input_;
    std::unique_ptr<UnitLines> lines_;
    Mode mode_ = Mode::Undecided;
    // The blank lines read while deciding the mode, given back to a plain input.
    std::string blankStart_;
    std::optional<MemoryLineSource> blankLines_;
    std::string firstLine_;  // the first non-blank line, read while deciding
    bool haveFirstLine_ = false;
    bool atFileStart_ = true;
    // The lin of the current link and its lines.
    std::string linkLin_;
    std::optional<MemoryLineSource> linkLines_;
    bool atLinkStart_ = false;
    // The line that ends one unit and starts the next, kept for the next unit.
    std::string next_;
    bool haveNext_ = false;
    bool nextStartsFile_ = false;
    bool splitRecords_ = false;  // the current file or link began with a single-hand record
    bool unitOpen_ = false;
    bool unitStarted_ = false;  // the current unit has given a line
    bool inputDone_ = false;
    bool lastFromInput_ = false;    // the line last handed on is the input's own view
    bool lastIsFirstLine_ = false;  // the line last handed on is firstLine_, which may be taken
};

}  // namespace boardlark
