/*
 * Composes the status messages for the end of a conversion, a failure, a cancel, a verification or
 * a batch of files, and shows them in a label that shortens file paths to fit its width. Counts
 * take the singular or the plural noun, and some messages come from line builders of the run and
 * verify code. StatusLine keeps the full message and the paths it holds, puts the whole message in
 * the tooltip, and refits the shown text on each new message and each resize.
 */
#include "window/status_line.h"

#include <algorithm>

#include <QFontMetrics>

#include "run/conversion_request.h"
#include "verify/verify_outcome.h"

namespace boardlark {

namespace {

QString Counted(int count, const char* one, const char* many) {
    // Counted(1, "board", "boards") gives "1 board" and Counted(3, ...) gives "3 boards"; zero
    // takes the plural, "0 boards".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

QString Boards(int count) { return Counted(count, "board", "boards"); }

// What a run that found no board did to its output.
QString NoBoardOutcome(const QString& outputName, OutputFate fate) {
    switch (fate) {
        case OutputFate::kLeftAsItWas:
            return outputName + QStringLiteral(" left as it was");
        case OutputFate::kAdded:
            return QStringLiteral("only an empty line added to ") + outputName;
        // Any fate not named above reads as an emptied output.
        default:
            return outputName + QStringLiteral(" is empty");
    }
}

// The path with its first `dropped` folders replaced by an ellipsis; the
// bare file name once no folder is left. lastStep is set when it is that.
QString WithoutLeadingFolders(const QString& path, int dropped, bool& lastStep) {
    const QStringList parts = path.split(QLatin1Char('/'));
    // Example: "/home/a/b.lin" splits into "", "home", "a", "b.lin"; dropping 1 gives
    // "…/home/a/b.lin", dropping 2 gives "…/a/b.lin", dropping 3 sets lastStep and gives "b.lin".
    // A name with no slash counts as bare already at 0.
    lastStep = dropped >= parts.size() - 1;
    if (dropped == 0) return path;
    if (lastStep) return parts.back();
    return QStringLiteral("\u2026/") + parts.mid(dropped).join(QLatin1Char('/'));
}

}  // namespace

QString ConversionStatus(const QString& inputName, const QString& outputName, int boardsWritten, OutputFate fate) {
    if (boardsWritten == 0)
        return QStringLiteral("No boards found in %1: %2").arg(inputName, NoBoardOutcome(outputName, fate));
    if (fate == OutputFate::kAdded) return QStringLiteral("Added %1 to %2").arg(Boards(boardsWritten), outputName);
    return QStringLiteral("Wrote %1 to %2").arg(Boards(boardsWritten), outputName);
}

QString FailureStatus(const QString& inputName, const QString& error, const QString& boardLabel) {
    // A board label puts the board before the error, whether or not the error names the file.
    if (!boardLabel.isEmpty()) return QStringLiteral("%1, board %2: %3").arg(inputName, boardLabel, error);
    // A file error names its file already; any other failure gets the input's name.
    if (error.contains(inputName)) return error;
    return QString::fromStdString(RunFailureLine(inputName.toStdString(), error.toStdString()));
}

QString CancelledStatus(const QString& inputName, const QString& outputName, OutputFate fate, int boardsWritten) {
    // Only a new output that now holds part of the boards is named; any other fate gives the plain
    // cancelled line.
    if (fate == OutputFate::kWritten)
        return QStringLiteral("Cancelled: partial output (%1) in %2").arg(Boards(boardsWritten), outputName);
    return QString::fromStdString(RunCancelledLine(inputName.toStdString()));
}

QString OutputLeftNote(const QString& outputName, OutputFate fate, int boardsWritten) {
    switch (fate) {
        case OutputFate::kWritten:
            return QStringLiteral("The partial output (%1) is in %2").arg(Boards(boardsWritten), outputName);
        case OutputFate::kAdded:
            return QStringLiteral("%1 added to %2 before the run stopped")
                .arg(Counted(boardsWritten, "board was", "boards were"), outputName);
        case OutputFate::kLeftAsItWas:
            return outputName + QStringLiteral(" is left as it was");
        case OutputFate::kNotCreated:
            return outputName + QStringLiteral(" was not created: no board was written");
        case OutputFate::kUntouched:
            break;
    }
    return QString();
}

QString VerifyStatus(const std::vector<DealVerdict>& verdicts, const QString& inputName) {
    const DealCounts counts = CountDeals(verdicts);
    // A file with no deals is reported by name instead of giving "0 deals".
    if (counts.Deals() == 0) return QStringLiteral("No deals found in ") + inputName;
    return QString::fromStdString(DealsCheckedWords(counts));
}

QString SeveralFilesStatus(int filesConverted, int filesGiven, int boardsWritten) {
    return QString::fromStdString(SeveralRunsLine(filesConverted, filesGiven, boardsWritten));
}

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void StatusLine::setMessage(const QString& message, const QStringList& paths) {
    message_ = message;
    paths_ = paths;
    setToolTip(message);
    showFitted();
}

int StatusLine::preferredHeight() const { return fontMetrics().lineSpacing() * 2 + 2; }

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFitted();
}

// Folders are cut one at a time from the left of every path, until the line
// fits or only the file names are left; word wrap then takes the rest.
void StatusLine::showFitted() {
    const QFontMetrics metrics = fontMetrics();
    QString text = message_;
    // The loop always ends: empty paths are skipped, so with no usable paths allBare stays true on
    // the first pass, and otherwise each path turns bare once dropped reaches its folder count.
    for (int dropped = 0;; ++dropped) {
        // Each pass starts again from the full message, so cuts never pile up on text that was
        // already shortened.
        text = message_;
        bool allBare = true;
        for (const QString& path : paths_) {
            if (path.isEmpty()) continue;
            bool bare = false;
            // replace changes every place the path occurs in the message, not just the first.
            text.replace(path, WithoutLeadingFolders(path, dropped, bare));
            allBare = allBare && bare;
        }
        // When the bare names still do not fit, word wrap spreads the text over the label's second
        // line.
        if (metrics.horizontalAdvance(text) <= width() || allBare) break;
    }
    setText(text);
}

}  // namespace boardlark
