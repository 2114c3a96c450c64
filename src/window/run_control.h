#pragma once
// Runs a conversion or a verification on a thread of its own while the
// window keeps answering: it can be moved, repainted and cancelled, and no
// second run can start. Owns the worker thread, the event loop that waits for
// it, the cancel flag and the wiring of the run's progress to the bar.
#include <atomic>
#include <functional>

#include <QObject>

#include "base/run_observer.h"

namespace boardlark {

class RunProgress;

class RunControl : public QObject {
public:
    // showRunning is called on the window's thread as a run starts (true) and
    // once it has ended (false), for the window to switch its controls.
    RunControl(RunProgress& progress, std::function<void(bool running)> showRunning, QObject* parent);

    // Returns when the work has ended, throwing what it threw. What follows on
    // the window's thread (the memo) is still part of the run: Cancel stops it too.
    void run(const std::function<void()>& work, const std::function<void()>& thenOnWindow = {});
    bool isRunning() const { return running_; }
    // The run stops at its next check; until it has, the bar says that it heard.
    void cancel();
    const std::atomic<bool>& cancelFlag() const { return cancelRequested_; }

    // The cancel flag and the progress of reading, analysing and the phases,
    // shown on the bar from whatever thread the run calls them.
    RunObserver observer();
    // Called by the work once its output is made, before the memo is filled.
    void showingOutput();

private:
    void onWindow(std::function<void()> step);

    RunProgress& progress_;
    std::function<void(bool)> showRunning_;
    std::atomic<bool> cancelRequested_{false};
    bool running_ = false;
};

}  // namespace boardlark
