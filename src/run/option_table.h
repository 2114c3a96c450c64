#pragma once
// Everything known about the options of a run, in one table beside the table
// of kinds: one row an option, read by the command line's parser and help, the
// window's check boxes and settings file, the page's controls, the manual page
// and the completion, and by the checks of a request (conversion_request.h).
// Adding an option is its row, the field its writer reads, and the writer.
#include <array>
#include <cstddef>

#include "run/run_options.h"
#include "writers/output_kinds.h"

namespace boardlark {

// The options, in the order of the command line's help; the row's place in
// the table is its number.
enum class RunOption { kSeat, kPlay, kAppend, kCourier, kDoubleDummy, kNotes };

inline constexpr std::size_t kRunOptionCount = 6;

// The facts of one option. The window's places and object names for its
// controls are the window's own (window/option_places).
struct RunOptionFacts {
    RunOption option = RunOption::kSeat;
    const char* field = "";              // the request's field, as the page's script names it
    const char* commandFlag = "";        // on the command line; a switch on by default is turned off by it
    const char* valueText = nullptr;     // what the command line shows for the option's value; nullptr for a switch
    const char* help = "";               // the command line's help...
    bool helpNamesKinds = false;         // ...followed by " (the kinds that take it)"
    const char* caption = "";            // the window's and the page's control
    const char* hint = "";               // the control's tool tip; "" for none
    bool inPage = true;                  // the page offers it (the page never appends: its outputs are new files)
    KindSet shownFor{};                  // the kinds whose window and page show (or enable) the control
    KindSet takenBy{};                   // the kinds that take it: asked for with another kind, a request is refused
    bool hiddenBoxCounts = false;        // the window's box counts while hidden, for the kinds that take the option
    bool onByDefault = false;
    int settingsLine = 0;                // its line in the window's settings file; 0 when it is not kept there
    bool RunOptions::*value = nullptr;   // what a switch sets; nullptr for the seat
};

// Every option, in number order.
const std::array<RunOptionFacts, kRunOptionCount>& AllRunOptions();

const RunOptionFacts& FactsOfOption(RunOption option);

constexpr std::size_t OptionNumber(RunOption option) { return static_cast<std::size_t>(option); }

// True when the kind takes the option.
bool KindTakesOption(OutputKind kind, RunOption option);

// The seats the seat choice names, in turn order: the index is the rotation.
inline constexpr const char* kSeatNames[] = {"south", "west", "north", "east"};
// The window's and the page's captions of the seats, in the same order.
inline constexpr const char* kSeatCaptions[] = {"South (no rotation)", "West", "North", "East"};

// The rotation a seat name stands for, or -1.
int SeatNumber(std::string_view seat);

// " (json keeps the seats as recorded)": the kinds the seat choice does not
// apply to, for the help and the manual page; empty when it applies to all.
std::string UnturnedKindsNote();

}  // namespace boardlark
