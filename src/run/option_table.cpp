/*
 * Builds the run options' table at compile time, one RunOptionFacts row per option, each made by
 * its own constexpr function, and checks by static_assert that the rows stand in number order so
 * that FactsOfOption can index the array by OptionNumber. The kind sets below decide, per row,
 * which output kinds show the control and which take the option; KindTakesOption reads only
 * takenBy. SeatNumber turns a seat name into its rotation, and UnturnedKindsNote names the kinds
 * that ignore the seat choice.
 */
#include "run/option_table.h"

#include <iterator>
#include <string>

namespace boardlark {

namespace {

using K = OutputKind;
using O = RunOption;

// The six forum kinds: the only kinds that show the Courier control.
constexpr KindSet kForumKinds{K::kForumFullHand, K::kForumOneHand,    K::kForumLeftDummy,
                              K::kForumRightDummy, K::kForumPartnersNS, K::kForumPartnersEW};
// Forum kinds plus the plain text file: where the play control is shown, though every kind takes
// it.
constexpr KindSet kTextAndForumKinds{K::kTextFile,        K::kForumFullHand,   K::kForumOneHand,    K::kForumLeftDummy,
                                     K::kForumRightDummy, K::kForumPartnersNS, K::kForumPartnersEW};
// Kinds that show and take the double-dummy option.
constexpr KindSet kAnalysedKinds{K::kTextFile, K::kPbnFile, K::kJson};
constexpr KindSet kKindsWithNotes{K::kTextFile, K::kPbnFile};
// The JSON kind keeps the seats as recorded, and writes one document a run:
// appending would make a second one.
constexpr KindSet kAllButJson = KindSet::All().Without(K::kJson);

// One row an option, each fact by its name; a fact a row leaves out keeps
// the default that RunOptionFacts gives it.
constexpr RunOptionFacts SeatRow() {
    // Starts from the struct's defaults, so a row that sets no valueText is a switch and one that
    // sets no settingsLine is not kept in the settings file.
    RunOptionFacts row;
    row.option = O::kSeat;
    row.field = "rotate";
    row.commandFlag = "--rotate";
    // The only row with a value text, so the only option that is not a switch; it also sets no
    // value pointer and no settings line.
    row.valueText = "SEAT";
    row.help = "Seat shown as South (default: south)";
    row.caption = "Rotate Hand to South";
    row.shownFor = kAllButJson;
    row.takenBy = kAllButJson;
    return row;
}

constexpr RunOptionFacts PlayRow() {
    RunOptionFacts row;
    row.option = O::kPlay;
    row.field = "play";
    row.commandFlag = "--play";
    row.help = "Include the play (text and forum kinds)";
    row.caption = "Include Play";
    row.shownFor = kTextAndForumKinds;
    // Taken by every kind but shown only for text and forum kinds; with hiddenBoxCounts, a hidden
    // box still applies to every kind.
    row.takenBy = KindSet::All();
    row.hiddenBoxCounts = true;
    row.settingsLine = 2;
    row.value = &RunOptions::includePlay;
    return row;
}

constexpr RunOptionFacts AppendRow() {
    RunOptionFacts row;
    row.option = O::kAppend;
    row.field = "append";
    row.commandFlag = "--append";
    row.help = "Append to the output file, after one empty line (it must exist)";
    row.caption = "Append";
    // Left out of the page, while the window shows it for the text file and every kind but JSON
    // takes it.
    row.inPage = false;
    row.shownFor = KindSet{K::kTextFile};
    row.takenBy = kAllButJson;
    row.hiddenBoxCounts = true;
    row.value = &RunOptions::append;
    return row;
}

constexpr RunOptionFacts CourierRow() {
    RunOptionFacts row;
    row.option = O::kCourier;
    row.field = "courier";
    // Named as the switch that turns it off, since onByDefault makes the Courier tag the default.
    row.commandFlag = "--no-courier";
    row.help = "Leave out the Courier font tag of forum posts";
    row.caption = "Use Courier Font Tag";
    row.shownFor = kForumKinds;
    row.takenBy = KindSet::All();
    row.hiddenBoxCounts = true;
    row.onByDefault = true;
    row.value = &RunOptions::courierTag;
    return row;
}

constexpr RunOptionFacts DoubleDummyRow() {
    RunOptionFacts row;
    row.option = O::kDoubleDummy;
    row.field = "dd";
    row.commandFlag = "--dd";
    row.help = "Add double-dummy tricks, par score and contract of each deal";
    // The help is followed by the list of kinds that take it, here text, PBN and JSON.
    row.helpNamesKinds = true;
    row.caption = "Double dummy";
    row.hint = "Adds each deal's double-dummy tricks, par score and par contract";
    row.shownFor = kAnalysedKinds;
    row.takenBy = kAnalysedKinds;
    row.settingsLine = 3;
    row.value = &RunOptions::doubleDummy;
    return row;
}

constexpr RunOptionFacts NotesRow() {
    RunOptionFacts row;
    row.option = O::kNotes;
    row.field = "notes";
    row.commandFlag = "--notes";
    row.help = "Keep alert explanations and commentary";
    row.helpNamesKinds = true;
    row.caption = "Notes";
    row.hint = "Keeps the alert explanations and the commentary";
    row.shownFor = kKindsWithNotes;
    row.takenBy = kKindsWithNotes;
    row.settingsLine = 4;
    row.value = &RunOptions::notes;
    return row;
}

// In number order.
constexpr std::array<RunOptionFacts, kRunOptionCount> kOptions = {
    {SeatRow(), PlayRow(), AppendRow(), CourierRow(), DoubleDummyRow(), NotesRow()}};

// Fails as soon as a row's option number differs from its index, which makes the static_assert
// below stop the build.
constexpr bool RowsInNumberOrder() {
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        if (OptionNumber(kOptions[i].option) != i) return false;
    return true;
}
static_assert(RowsInNumberOrder(), "one row for each option, in number order");
// Since kNotes is the last enumerator, its number plus one must equal kRunOptionCount: 5 + 1 == 6.
static_assert(OptionNumber(RunOption::kNotes) + 1 == kRunOptionCount, "every option has a row");

}  // namespace

const std::array<RunOptionFacts, kRunOptionCount>& AllRunOptions() { return kOptions; }

// Direct index by enum value; correct only because the rows are checked to be in number order.
const RunOptionFacts& FactsOfOption(RunOption option) { return kOptions[OptionNumber(option)]; }

bool KindTakesOption(OutputKind kind, RunOption option) { return FactsOfOption(option).takenBy.Has(kind); }

// Exact, case-sensitive match over kSeatNames; the index is the rotation, so "north" gives 2 and
// "North" or any unknown name gives -1.
int SeatNumber(std::string_view seat) {
    for (std::size_t i = 0; i < std::size(kSeatNames); ++i) {
        if (seat == kSeatNames[i]) return static_cast<int>(i);
    }
    return -1;
}

// Collects the command names of the kinds whose takenBy lacks the seat, comma-separated in the
// order AllOutputKinds gives them.
std::string UnturnedKindsNote() {
    std::string names;
    for (const OutputKindFacts& facts : AllOutputKinds())
        if (!KindTakesOption(facts.kind, RunOption::kSeat))
            names += (names.empty() ? "" : ", ") + std::string(facts.commandName);
    // With one such kind the note reads " (NAME keeps the seats as recorded)"; with none it is
    // empty.
    return names.empty() ? std::string() : " (" + names + " keeps the seats as recorded)";
}

}  // namespace boardlark
