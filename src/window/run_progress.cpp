#include "window/run_progress.h"

#include <QProgressBar>

namespace boardlark {

void RunProgress::start(const QString& readingStep) {
    readingStep_ = readingStep;
    cancelling_ = false;
    readingDone_ = false;
    dealsAnalysed_ = 0;
    dealsToAnalyse_ = 0;
    show(readingStep_ + QStringLiteral(" %p%"), 0);
}

// The solver takes the deals one by one while the reading goes on, and takes
// far longer than the reading: until the last deal is solved the bar counts
// deals, not the share read.
void RunProgress::reading(double shareRead) {
    if (readingDone_ || isAnalysing()) return;
    show(readingStep_ + QStringLiteral(" %p%"), static_cast<int>(shareRead * 100));
}

void RunProgress::analysed(int dealsAnalysed, int dealsToAnalyse) {
    dealsAnalysed_ = dealsAnalysed;
    dealsToAnalyse_ = dealsToAnalyse;
    if (isAnalysing()) showAnalysis();
}

// The deal under way, counted from 1; the bar moves once a deal is solved.
void RunProgress::showAnalysis() {
    show(QStringLiteral("Analysing deal %1 of %2").arg(dealsAnalysed_ + 1).arg(dealsToAnalyse_), dealsAnalysed_,
         dealsToAnalyse_);
}

void RunProgress::phase(RunPhase phase) {
    readingDone_ = true;
    switch (phase) {
        case RunPhase::FinishingAnalysis:
            if (isAnalysing()) showAnalysis();
            break;
    }
}

void RunProgress::showingOutput() {
    readingDone_ = true;
    show(QStringLiteral("Showing the output"), 100);
}

void RunProgress::cancelling() {
    show(QStringLiteral("Cancelling..."), bar_->value(), bar_->maximum());
    cancelling_ = true;
}

QString RunProgress::text() const { return bar_->text(); }

// Once Cancel has been clicked, the bar says so until the run has stopped.
void RunProgress::show(const QString& format, int value, int maximum) {
    if (cancelling_) return;
    // The format first: whoever follows the value sees the step it belongs to.
    bar_->setFormat(format);
    bar_->setRange(0, maximum);
    bar_->setValue(value);
}

}  // namespace boardlark
