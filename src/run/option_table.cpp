#include "run/option_table.h"

#include <iterator>
#include <string>

namespace boardlark {

namespace {

using K = OutputKind;
using O = RunOption;

constexpr KindSet kForumKinds{K::kForumFullHand, K::kForumOneHand,    K::kForumLeftDummy,
                              K::kForumRightDummy, K::kForumPartnersNS, K::kForumPartnersEW};
constexpr KindSet kTextAndForumKinds{K::kTextFile,        K::kForumFullHand,   K::kForumOneHand,    K::kForumLeftDummy,
                                     K::kForumRightDummy, K::kForumPartnersNS, K::kForumPartnersEW};
constexpr KindSet kAnalysedKinds{K::kTextFile, K::kPbnFile, K::kJson};
constexpr KindSet kKindsWithNotes{K::kTextFile, K::kPbnFile};
// The JSON kind keeps the seats as recorded, and writes one document a run:
// appending would make a second one.
constexpr KindSet kAllButJson = KindSet::All().Without(K::kJson);

// One row an option, in number order. The window places its controls in its
// own units, side by side without overlap where a kind shows both; the
// Courier and the double-dummy boxes share a place, as no kind shows both.
constexpr std::array<RunOptionFacts, kRunOptionCount> kOptions = {{
    {O::kSeat, "rotate", "--rotate", "SEAT", "Seat shown as South (default: south)", false,
     "Rotate Hand to South", "", "rgRotate", {8, 224, 185, 90}, true, kAllButJson, kAllButJson, false, false, 0,
     nullptr},
    {O::kPlay, "play", "--play", nullptr, "Include the play (text and forum kinds)", false, "Include Play", "",
     "cbPlay", {16, 320, 92, 17}, true, kTextAndForumKinds, KindSet::All(), true, false, 2,
     &RunOptions::includePlay},
    {O::kAppend, "append", "--append", nullptr, "Append to the output file, after one empty line (it must exist)",
     false, "Append", "", "cbAppend", {112, 320, 81, 17}, false, KindSet{K::kTextFile}, kAllButJson, true, false, 0,
     &RunOptions::append},
    {O::kCourier, "courier", "--no-courier", nullptr, "Leave out the Courier font tag of forum posts", false,
     "Use Courier Font Tag", "", "cbCourier", {16, 336, 137, 17}, true, kForumKinds, KindSet::All(), true, true, 0,
     &RunOptions::courierTag},
    {O::kDoubleDummy, "dd", "--dd", nullptr, "Add double-dummy tricks, par score and contract of each deal", true,
     "Double dummy", "Adds each deal's double-dummy tricks, par score and par contract", "cbDoubleDummy",
     {16, 336, 104, 17}, true, kAnalysedKinds, kAnalysedKinds, false, false, 3, &RunOptions::doubleDummy},
    {O::kNotes, "notes", "--notes", nullptr, "Keep alert explanations and commentary", true, "Notes",
     "Keeps the alert explanations and the commentary", "cbNotes", {120, 336, 73, 17}, true, kKindsWithNotes,
     kKindsWithNotes, false, false, 4, &RunOptions::notes},
}};

constexpr bool RowsInNumberOrder() {
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        if (OptionNumber(kOptions[i].option) != i) return false;
    return true;
}
static_assert(RowsInNumberOrder(), "one row for each option, in number order");
static_assert(OptionNumber(RunOption::kNotes) + 1 == kRunOptionCount, "every option has a row");

}  // namespace

const std::array<RunOptionFacts, kRunOptionCount>& AllRunOptions() { return kOptions; }

const RunOptionFacts& FactsOfOption(RunOption option) { return kOptions[OptionNumber(option)]; }

bool KindTakesOption(OutputKind kind, RunOption option) { return FactsOfOption(option).takenBy.Has(kind); }

int SeatNumber(std::string_view seat) {
    for (std::size_t i = 0; i < std::size(kSeatNames); ++i) {
        if (seat == kSeatNames[i]) return static_cast<int>(i);
    }
    return -1;
}

std::string UnturnedKindsNote() {
    std::string names;
    for (const OutputKindFacts& facts : AllOutputKinds())
        if (!KindTakesOption(facts.kind, RunOption::kSeat))
            names += (names.empty() ? "" : ", ") + std::string(facts.commandName);
    return names.empty() ? std::string() : " (" + names + " keeps the seats as recorded)";
}

}  // namespace boardlark
