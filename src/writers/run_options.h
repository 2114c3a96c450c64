#pragma once
#include <atomic>
#include <functional>
#include <string>

namespace boardlark {

// Output kinds, in the order of the window's output choice.
enum OutputKind : int {
    kTextFile = 0,
    kPbnFile = 1,
    kDeepFinesse = 2,
    kForumFullHand = 3,
    kForumOneHand = 4,
    kForumLeftDummy = 5,
    kForumRightDummy = 6,
    kForumPartnersNS = 7,
    kForumPartnersEW = 8,
    kLinTourney = 9,
    kLinTeaching = 10,
};

// The steps of a run after the reading, as a progress display names them.
enum class RunPhase {
    FinishingAnalysis,  // the input is read; the solver takes the deals still waiting
    MergingPlay,        // the text listing gets its play beside the diagrams
};

struct RunOptions {
    int outputKind = kDeepFinesse;  // 0..10; -1 when nothing is selected
    int rotation = 0;               // internal seat shown as South: 0 South, 1 West, 2 North, 3 East
    bool courierTag = true;         // forum posts wrapped in a Courier font tag
    bool includePlay = false;
    bool append = false;
    // Fill RunResult::displayLines by reading the output back (the window shows
    // them; the command line leaves this off and never reads its output).
    bool wantDisplayLines = true;
    // Double-dummy analysis of every complete deal (text and PBN kinds).
    bool doubleDummy = false;
    // Told the number of deals analysed so far, after each batch the solver finishes.
    std::function<void(int dealsAnalysed)> reportAnalysisProgress;
    // Told now and then what share of the input has been read (0 to 1); for a
    // progress bar. Called on the thread that runs the conversion.
    std::function<void(double shareRead)> reportProgress;
    // Told when the run moves on to a step after the reading; called on the
    // thread that runs the conversion.
    std::function<void(RunPhase phase)> reportPhase;
    // Read between lines: once it is true the run stops with RunCancelledError,
    // leaving the output as a failed run leaves it. May be set from another thread.
    const std::atomic<bool>* cancelRequested = nullptr;
    // Told the input folder (with its trailing separator) when the run finishes,
    // before the files are closed; the window records it in its settings file.
    std::function<void(const std::string& inputFolder)> recordInputFolder;
};

}  // namespace boardlark
