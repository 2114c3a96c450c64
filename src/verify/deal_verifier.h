#pragma once
// Checks every deal of a lin file: thirteen cards a hand, no card twice, and
// which cards are missing when anything was wrong.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace boardlark {

// What a check that runs off the window's thread is told and asked.
struct VerifyWatch {
    // Told the share of the lines checked (0 to 1), each time it has grown by a percent.
    std::function<void(double shareChecked)> reportProgress;
    // Read before each line: once it is true the check stops with RunCancelledError.
    const std::atomic<bool>* cancelRequested = nullptr;
};

// The report lines for the lin text (already split into lines by the caller).
std::vector<std::string> VerifyDealLines(const std::vector<std::string>& lines);
std::vector<std::string> VerifyDealLines(const std::vector<std::string>& lines, const VerifyWatch& watch);

// Reads the file and returns its report lines; throws FileError when it cannot be read.
std::vector<std::string> VerifyDeals(const std::string& path);
std::vector<std::string> VerifyDeals(const std::string& path, const VerifyWatch& watch);

}  // namespace boardlark
