#pragma once
// The words every front end uses for what a verify found, beside the report.
#include <string>
#include <string_view>
#include <vector>

#include "verify/deal_verifier.h"

namespace boardlark {

// The deals a report calls correct and not correct. An unfinished deal has no
// report line of its own: it is not counted.
struct DealCounts {
    int correct = 0;
    int faulty = 0;
    int Deals() const { return correct + faulty; }
};

DealCounts CountDeals(const std::vector<DealVerdict>& verdicts);

// "30 deals, all correct", "1 deal, correct" or "30 deals, 2 not correct";
// "No deals found" when there is none.
std::string DealsCheckedWords(DealCounts counts);

// The line after verifying one input: "IN: 30 deals, all correct".
std::string VerifyOutcomeLine(std::string_view input, DealCounts counts);

// After verifying several inputs: "Verified 2 of 3 files: 1 file with deals
// not correct, 1 failed" ("all deals correct" when none has a faulty deal).
std::string SeveralChecksLine(int checked, int given, int withFaultyDeals, int failed);

}  // namespace boardlark
