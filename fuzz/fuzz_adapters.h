#pragma once
// The calls the fuzz entries make into the core that are expected to change
// shape: a whole conversion, the text play merge and the deals handed to the
// double-dummy analysis. Each is kept in one small function so that it can be
// pointed at a new entry point in one place.
#include <string>
#include <string_view>
#include <vector>

#include "run/run_options.h"
#include "writers/analysis_slot.h"

namespace boardlark::fuzz {

// Converts lin text with the options and returns the output file's bytes. With
// options.append the output starts as earlier; throws BoardlarkError as the run does.
std::string ConvertLinText(std::string_view lin, const RunOptions& options, std::string_view earlier);

// The display lines that the text play merge makes of lines.
std::vector<std::string> MergeTextPlay(const std::vector<std::string>& lines);

// The deals a conversion of lin text hands to the double-dummy analysis at the
// spots its writer marks, without solving them.
std::vector<ShownDeal> DealsAtAnalysisSpots(std::string_view lin, const RunOptions& options);

}  // namespace boardlark::fuzz
