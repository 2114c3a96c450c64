#pragma once
// What the progress bar says during a run: the step under way ("Reading 40%",
// "Analysing deal 17 of 42", "Showing the output") and how far it has come
// (the share read, or the deals analysed); "Cancelling..." from the click on
// Cancel until the run has stopped. Called on the window's thread only.
#include <QString>

#include "base/run_observer.h"

class QProgressBar;

namespace boardlark {

class RunProgress {
public:
    explicit RunProgress(QProgressBar* bar) : bar_(bar) {}

    // A new run: the first step is reading (or checking, for the verifier).
    void start(const QString& readingStep);
    void reading(double shareRead);
    void analysed(int dealsAnalysed, int dealsToAnalyse);
    void phase(RunPhase phase);
    void showingOutput();
    void cancelling();
    bool isCancelling() const { return cancelling_; }
    // The bar's text, as it stands.
    QString text() const;

private:
    void show(const QString& format, int value, int maximum = 100);
    bool isAnalysing() const { return dealsAnalysed_ < dealsToAnalyse_; }
    void showAnalysis();

    QProgressBar* bar_;
    QString readingStep_;
    bool cancelling_ = false;
    bool readingDone_ = false;
    int dealsAnalysed_ = 0;
    int dealsToAnalyse_ = 0;
};

}  // namespace boardlark
