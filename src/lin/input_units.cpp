#include "lin/input_units.h"

#include "lin/single_hand.h"
#include "link/link_decoder.h"

namespace boardlark {

std::string LinkLin(std::string_view line) {
    std::string lin = DecodeLink(line);
    if (IsNamelessHand(lin)) return WithEmptyNames(lin);
    return lin;
}

namespace {

// Blank lines read before the first line with text are kept to be given back
// when the input turns out not to be a link file; past this much the input is
// taken as it is, without looking further for a link.
constexpr std::size_t kMostBlankStart = std::size_t{1} << 20;

bool HoldsOnlySpacesAndTabs(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

// The current unit's lines, as a line source of its own.
class InputUnits::UnitLines : public LineSource {
public:
    explicit UnitLines(InputUnits& units) : units_(units) {}
    bool NextView(std::string_view& line) override {
        const bool got = units_.NextUnitLine(line);
        lineStart_ = units_.input_.LineStart();
        return got;
    }
    bool TakeLastLine(std::string& into) override {
        if (units_.lastIsFirstLine_) {
            into.swap(units_.firstLine_);
            units_.lastIsFirstLine_ = false;
            return true;
        }
        return units_.lastFromInput_ && units_.input_.TakeLastLine(into);
    }
    std::uint64_t TotalBytes() const override { return units_.input_.TotalBytes(); }

private:
    InputUnits& units_;
};

InputUnits::InputUnits(LineSource& input) : input_(input), lines_(std::make_unique<UnitLines>(*this)) {}

InputUnits::~InputUnits() = default;

LineSource& InputUnits::Lines() {
    return *lines_;
}

// A link file is one whose first line with text is a link; the blank lines
// before it are read to find out, and given back to any other input.
void InputUnits::DecideMode() {
    std::string_view line;
    while (blankStart_.size() < kMostBlankStart && input_.NextView(line)) {
        if (!HoldsOnlySpacesAndTabs(line)) {
            haveFirstLine_ = true;
            if (!input_.TakeLastLine(firstLine_)) firstLine_.assign(line);
            break;
        }
        blankStart_ += line;
        blankStart_ += '\n';
    }
    if (haveFirstLine_ && LooksLikeLink(firstLine_)) {
        mode_ = Mode::Links;
        blankStart_.clear();
        return;
    }
    mode_ = Mode::Plain;
    blankLines_.emplace(blankStart_, false);
}

bool InputUnits::NextPlainLine(std::string_view& line, bool& startsFile) {
    startsFile = atFileStart_;
    atFileStart_ = false;
    if (blankLines_) {
        if (blankLines_->NextView(line)) return true;
        blankLines_.reset();  // the blank start is given back: no look at it again
    }
    if (haveFirstLine_) {
        haveFirstLine_ = false;  // firstLine_ is not touched again: the view holds
        line = firstLine_;
        lastIsFirstLine_ = true;
        return true;
    }
    lastFromInput_ = true;
    return input_.NextView(line);
}

bool InputUnits::NextLinkFileLine(std::string_view& line, bool& startsFile) {
    for (;;) {
        if (linkLines_ && linkLines_->NextView(line)) {
            startsFile = atLinkStart_;
            atLinkStart_ = false;
            return true;
        }
        linkLines_.reset();
        if (haveFirstLine_) {
            haveFirstLine_ = false;
            line = firstLine_;
        } else if (!input_.NextView(line)) {
            return false;
        }
        if (HoldsOnlySpacesAndTabs(line)) continue;
        if (!LooksLikeLink(line)) {
            startsFile = false;
            return true;
        }
        linkLin_ = LinkLin(line);
        linkLines_.emplace(linkLin_, true);
        atLinkStart_ = true;
    }
}

bool InputUnits::NextLogicalLine(std::string_view& line, bool& startsFile) {
    return mode_ == Mode::Links ? NextLinkFileLine(line, startsFile) : NextPlainLine(line, startsFile);
}

bool InputUnits::NextUnit() {
    if (mode_ == Mode::Undecided) {
        DecideMode();
        unitOpen_ = true;
        if (mode_ == Mode::Plain) return true;
    } else {
        std::string_view rest;
        while (NextUnitLine(rest)) {}  // what the caller left of the unit before
    }
    if (!haveNext_ && !inputDone_) {
        std::string_view line;
        haveNext_ = NextLogicalLine(line, nextStartsFile_);
        if (haveNext_) next_.assign(line);
        inputDone_ = !haveNext_;
    }
    unitOpen_ = haveNext_;
    unitStarted_ = false;
    return unitOpen_;
}

// Past its start, a plain input that is not a hand history is one unit whose
// lines are the input's own: handed on as they come.
bool InputUnits::PassesLinesThrough() const {
    return mode_ == Mode::Plain && !splitRecords_ && unitOpen_ && unitStarted_ && !atFileStart_ && !haveNext_ &&
           !blankLines_ && !haveFirstLine_;
}

LineSource* InputUnits::PlainRest() {
    return PassesLinesThrough() ? &input_ : nullptr;
}

// A line read here is handed on as the view its source gave, unless it starts
// the next unit: then it is kept (copied) until that unit asks for it.
bool InputUnits::NextUnitLine(std::string_view& line) {
    lastFromInput_ = false;
    lastIsFirstLine_ = false;
    if (!unitOpen_) return false;
    if (PassesLinesThrough()) {
        lastFromInput_ = true;
        if (input_.NextView(line)) return true;
        inputDone_ = true;
        unitOpen_ = false;
        return false;
    }
    bool startsFile = nextStartsFile_;
    if (haveNext_) {
        line = next_;  // a copy the units keep, not the input's own
    } else if (inputDone_ || !NextLogicalLine(line, startsFile)) {
        inputDone_ = true;
        unitOpen_ = false;
        return false;
    }
    const bool startsUnit = startsFile || (splitRecords_ && IsSingleHandRecord(line));
    if (startsUnit && unitStarted_) {
        lastFromInput_ = false;
        lastIsFirstLine_ = false;
        if (!haveNext_) next_.assign(line);
        haveNext_ = true;
        nextStartsFile_ = startsFile;
        unitOpen_ = false;
        return false;
    }
    if (startsFile) splitRecords_ = IsSingleHandRecord(line);
    unitStarted_ = true;
    haveNext_ = false;
    return true;
}

}  // namespace boardlark
