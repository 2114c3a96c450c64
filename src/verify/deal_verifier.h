#pragma once
// Checks every deal of a lin file: thirteen cards a hand, no card twice, and
// which cards are missing when anything was wrong.
#include <string>
#include <string_view>
#include <vector>

#include "base/run_observer.h"

namespace boardlark {

// What the check made of one deal: its line ends before its closing bar when
// it is unfinished (such a deal gets no report line of its own).
enum class DealVerdict { kCorrect, kFaulty, kUnfinished };

struct VerifyReport {
    std::vector<std::string> lines;     // the report, as shown
    std::vector<DealVerdict> verdicts;  // one a deal, in order
    bool EveryDealCorrect() const;
};

// The report and verdicts for the lin text (already split into lines by the caller).
VerifyReport VerifyDealReport(const std::vector<std::string>& lines, const RunObserver& watch);
// Reads the file first; throws FileError when it cannot be read.
VerifyReport VerifyFileReport(const std::string& path, const RunObserver& watch);

// The report lines for the lin text (already split into lines by the caller).
std::vector<std::string> VerifyDealLines(const std::vector<std::string>& lines);
std::vector<std::string> VerifyDealLines(const std::vector<std::string>& lines, const RunObserver& watch);

}  // namespace boardlark
