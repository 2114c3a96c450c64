#pragma once
// The calls the fuzz entries make into the core that are expected to change
// shape: a whole conversion, the text play merge and the deals handed to the
// double-dummy analysis. Each is kept in one small function so that it can be
// pointed at a new entry point in one place.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_options.h"
#include "writers/analysis_slot.h"

namespace boardlark::fuzz {

// Where a conversion reads and writes: memory into memory (the window's paste,
// the page), files (needed to append), or standard input into standard output
// as the command line runs them (each through a scratch file).
enum class Route { kMemory, kFiles, kStandardStreams };

// The route an option byte picks (its bits 1 and 2), for the targets that
// take a second byte of options.
inline Route RouteOfOptionByte(std::uint8_t byte) {
    switch ((byte >> 1) & 3) {
        case 1:
            return Route::kStandardStreams;
        case 2:
            return Route::kFiles;
        default:
            return Route::kMemory;
    }
}

// Converts lin text with the options the way route says and returns the
// output's bytes; the run takes every step a front end's run takes, the
// checking pass and the double-dummy analysis included. With options.append
// (files only) the output starts as earlier; throws BoardlarkError as the run does.
std::string ConvertLinText(std::string_view lin, const RunOptions& options, Route route, std::string_view earlier);

// The most deals a fuzz run has the solver analyse: one call for many deals
// takes seconds on a busy machine, which would pass for a hang.
inline constexpr int kMostDealsSolved = 2;

// Stops a run that has more than mostDeals deals to analyse with
// RunCancelledError, as Cancel stops it, before the solver is called; cancel
// must outlive the run.
void CancelAnalysisOfMany(RunOptions& options, std::atomic<bool>& cancel, int mostDeals);

// The display lines that the text play merge makes of lines.
std::vector<std::string> MergeTextPlay(const std::vector<std::string>& lines);

// The deals a conversion of lin text hands to the double-dummy analysis at the
// spots its writer marks, taken at the writers without solving them.
std::vector<ShownDeal> DealsAtAnalysisSpots(std::string_view lin, const RunOptions& options);

}  // namespace boardlark::fuzz
