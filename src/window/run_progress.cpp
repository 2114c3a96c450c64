#include "window/run_progress.h"

#include <QProgressBar>

namespace boardlark {

void RunProgress::start(const QString& readingStep) {
    readingStep_ = readingStep;
    cancelling_ = false;
    readingDone_ = false;
    dealsAnalysed_ = 0;
    show(readingStep_ + QStringLiteral(" %p%"), 0);
}

// The solver takes batches of deals while the reading goes on: the bar keeps
// the share read and names the deal the analysis has reached.
void RunProgress::reading(double shareRead) {
    if (readingDone_) return;
    show(readingText(), static_cast<int>(shareRead * 100));
}

void RunProgress::analysed(int deals) {
    dealsAnalysed_ = deals;
    show(readingDone_ ? QStringLiteral("Analysing deal %1").arg(deals) : readingText(), bar_->value());
}

QString RunProgress::readingText() const {
    if (dealsAnalysed_ == 0) return readingStep_ + QStringLiteral(" %p%");
    return QStringLiteral("Analysing deal %1 (%2 %p%)").arg(dealsAnalysed_).arg(readingStep_.toLower());
}

void RunProgress::phase(RunPhase phase) {
    readingDone_ = true;
    switch (phase) {
        case RunPhase::FinishingAnalysis:
            show(dealsAnalysed_ == 0 ? QStringLiteral("Analysing the deals")
                                     : QStringLiteral("Analysing deal %1").arg(dealsAnalysed_),
                 100);
            break;
    }
}

void RunProgress::showingOutput() {
    readingDone_ = true;
    show(QStringLiteral("Showing the output"), 100);
}

void RunProgress::cancelling() {
    show(QStringLiteral("Cancelling..."), bar_->value());
    cancelling_ = true;
}

QString RunProgress::text() const { return bar_->text(); }

// Once Cancel has been clicked, the bar says so until the run has stopped.
void RunProgress::show(const QString& format, int percent) {
    if (cancelling_) return;
    bar_->setValue(percent);
    bar_->setFormat(format);
}

}  // namespace boardlark
