/*
 * Turns the verdicts of a deal check into the summary words that front ends show. CountDeals
 * tallies the correct and faulty deals, DealsCheckedWords phrases those two counts, and the two
 * line builders put that phrase after an input's name or sum up several files. Unfinished deals
 * fall in neither tally.
 */
#include "verify/verify_outcome.h"

#include <algorithm>

namespace boardlark {

namespace {

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

DealCounts CountDeals(const std::vector<DealVerdict>& verdicts) {
    const auto count = [&verdicts](DealVerdict verdict) {
        return static_cast<int>(std::count(verdicts.begin(), verdicts.end(), verdict));
    };
    return {count(DealVerdict::kCorrect), count(DealVerdict::kFaulty)};
}

std::string DealsCheckedWords(DealCounts counts) {
    const int deals = counts.Deals();
    if (deals == 0) return "No deals found";
    const std::string counted = Counted(deals, "deal", "deals");
    // For 1 correct and 0 faulty this gives "1 deal, correct". For 28 correct and 2 faulty the
    // next line gives "30 deals, 2 not correct".
    if (counts.faulty == 0) return counted + (deals == 1 ? ", correct" : ", all correct");
    return counted + ", " + std::to_string(counts.faulty) + " not correct";
}

std::string VerifyOutcomeLine(std::string_view input, DealCounts counts) {
    return std::string(input) + ": " + DealsCheckedWords(counts);
}

std::string SeveralChecksLine(int checked, int given, int withFaultyDeals, int failed) {
    // With 2 checked of 3 given, none faulty and 1 failed, this gives "Verified 2 of 3 files: all
    // deals correct, 1 failed". The failed part is dropped at 0.
    return "Verified " + std::to_string(checked) + " of " + Counted(given, "file", "files") + ": " +
           (withFaultyDeals == 0 ? std::string("all deals correct")
                                 : Counted(withFaultyDeals, "file", "files") + " with deals not correct") +
           (failed > 0 ? ", " + std::to_string(failed) + " failed" : "");
}

}  // namespace boardlark
