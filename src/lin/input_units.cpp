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
    bool Next(std::string& line) override {
        const bool got = units_.NextUnitLine(line);
        lineStart_ = units_.input_.LineStart();
        return got;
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
    std::string line;
    while (blankStart_.size() < kMostBlankStart && input_.Next(line)) {
        if (!HoldsOnlySpacesAndTabs(line)) {
            haveFirstLine_ = true;
            firstLine_.swap(line);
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

bool InputUnits::NextPlainLine(std::string& line, bool& startsFile) {
    startsFile = atFileStart_;
    atFileStart_ = false;
    if (blankLines_ && blankLines_->Next(line)) return true;
    if (haveFirstLine_) {
        haveFirstLine_ = false;
        line.swap(firstLine_);
        return true;
    }
    return input_.Next(line);
}

bool InputUnits::NextLinkFileLine(std::string& line, bool& startsFile) {
    for (;;) {
        if (linkLines_ && linkLines_->Next(line)) {
            startsFile = atLinkStart_;
            atLinkStart_ = false;
            return true;
        }
        linkLines_.reset();
        if (haveFirstLine_) {
            haveFirstLine_ = false;
            line.swap(firstLine_);
        } else if (!input_.Next(line)) {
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

bool InputUnits::NextLogicalLine(std::string& line, bool& startsFile) {
    return mode_ == Mode::Links ? NextLinkFileLine(line, startsFile) : NextPlainLine(line, startsFile);
}

bool InputUnits::NextUnit() {
    if (mode_ == Mode::Undecided) {
        DecideMode();
        unitOpen_ = true;
        if (mode_ == Mode::Plain) return true;
    } else {
        std::string rest;
        while (NextUnitLine(rest)) {}  // what the caller left of the unit before
    }
    if (!haveNext_ && !inputDone_) {
        haveNext_ = NextLogicalLine(next_, nextStartsFile_);
        inputDone_ = !haveNext_;
    }
    unitOpen_ = haveNext_;
    unitStarted_ = false;
    return unitOpen_;
}

bool InputUnits::NextUnitLine(std::string& line) {
    if (!unitOpen_) return false;
    if (!haveNext_) {
        if (inputDone_ || !NextLogicalLine(next_, nextStartsFile_)) {
            inputDone_ = true;
            unitOpen_ = false;
            return false;
        }
        haveNext_ = true;
    }
    const bool startsUnit = nextStartsFile_ || (splitRecords_ && IsSingleHandRecord(next_));
    if (startsUnit && unitStarted_) {
        unitOpen_ = false;
        return false;
    }
    if (nextStartsFile_) splitRecords_ = IsSingleHandRecord(next_);
    unitStarted_ = true;
    line.swap(next_);
    haveNext_ = false;
    return true;
}

}  // namespace boardlark
