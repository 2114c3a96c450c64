#pragma once
// What a run off the window's thread (a conversion or a check of the deals)
// tells the one who started it, and asks of it.
#include <atomic>
#include <functional>
#include <string>

#include "base/errors.h"

namespace boardlark {

// The steps of a run after the reading, as a progress display names them.
enum class RunPhase {
    FinishingAnalysis,  // the input is read; the solver takes the deals still waiting
};

struct RunObserver {
    // Told now and then what share of the input has been dealt with (0 to 1);
    // for a progress bar. Called on the thread that runs.
    std::function<void(double share)> reportProgress;
    // Read between lines: once it is true the run stops with RunCancelledError,
    // leaving the output as a failed run leaves it. May be set from another thread.
    const std::atomic<bool>* cancelRequested = nullptr;
    // Told when the run moves on to a step after the reading; called on the
    // thread that runs.
    std::function<void(RunPhase phase)> reportPhase;
    // Told how many distinct deals the solver has analysed so far and how many
    // the run has to analyse in all (each deal is solved once a run): once
    // with none analysed, when the run knows the total, then after each deal.
    std::function<void(int dealsAnalysed, int dealsToAnalyse)> reportAnalysisProgress;
    // Told the input folder (with its trailing separator) when a conversion
    // ends well, before its output takes its place; the window records it in
    // its settings file.
    std::function<void(const std::string& inputFolder)> recordInputFolder;

    // Throws RunCancelledError once cancelling has been asked for.
    void StopIfCancelled() const {
        if (cancelRequested != nullptr && cancelRequested->load()) throw RunCancelledError();
    }
};

}  // namespace boardlark
