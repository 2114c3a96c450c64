/*
 * Runs the work on a QThread of its own while a local event loop keeps the window's thread
 * handling events, then runs the follow-up step on the window's thread. Progress that the work
 * reports from its thread is queued onto this object's thread, where RunProgress changes the bar.
 * A failure in either step is caught into an exception_ptr and rethrown only after running_ and
 * showRunning have been reset.
 */
#include "window/run_control.h"

#include <exception>
#include <memory>
#include <utility>

#include <QEventLoop>
#include <QThread>

#include "window/run_progress.h"

namespace boardlark {

RunControl::RunControl(RunProgress& progress, std::function<void(bool)> showRunning, QObject* parent)
    : QObject(parent), progress_(progress), showRunning_(std::move(showRunning)) {}

void RunControl::run(const std::function<void()>& work, const std::function<void()>& thenOnWindow) {
    std::exception_ptr failure;
    // Capturing work and failure by reference holds because run does not return until the thread
    // has finished and been waited on.
    std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop untilEnded;
    connect(worker.get(), &QThread::finished, &untilEnded, &QEventLoop::quit);
    running_ = true;
    // Cleared before the thread starts, so a Cancel from an earlier run cannot stop this one.
    cancelRequested_ = false;
    progress_.start(QStringLiteral("Reading"));
    showRunning_(true);
    worker->start();
    // Returns once the worker emits finished; wait then blocks until the thread has fully stopped,
    // before the unique_ptr deletes it.
    untilEnded.exec();
    worker->wait();
    // The follow-up is skipped when the work threw, so only the first failure is rethrown.
    if (!failure && thenOnWindow) {
        try {
            thenOnWindow();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    running_ = false;
    showRunning_(false);
    if (failure) std::rethrow_exception(failure);
}

void RunControl::cancel() {
    cancelRequested_ = true;
    progress_.cancelling();
}

RunObserver RunControl::observer() {
    RunObserver watch;
    watch.cancelRequested = &cancelRequested_;
    watch.reportProgress = [this](double share) { onWindow([this, share] { progress_.reading(share); }); };
    // The solver takes a good part of a second per deal: the bar counts the deals.
    watch.reportAnalysisProgress = [this](int analysed, int toAnalyse) {
        onWindow([this, analysed, toAnalyse] { progress_.analysed(analysed, toAnalyse); });
    };
    watch.reportPhase = [this](RunPhase phase) { onWindow([this, phase] { progress_.phase(phase); }); };
    return watch;
}

void RunControl::showingOutput() {
    onWindow([this] { progress_.showingOutput(); });
}

// The bar belongs to the window's thread: a step reported by the run waits
// there for its turn.
void RunControl::onWindow(std::function<void()> step) {
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

}  // namespace boardlark
