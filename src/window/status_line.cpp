#include "window/status_line.h"

#include <algorithm>

#include <QFontMetrics>

namespace boardlark {

namespace {

QString Counted(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

}  // namespace

QString ConversionStatus(const QString& inputName, const QString& outputName, int boardsWritten) {
    if (boardsWritten == 0) return QStringLiteral("No boards found in %1: nothing written").arg(inputName);
    return QStringLiteral("Wrote %1 to %2").arg(Counted(boardsWritten, "board", "boards"), outputName);
}

QString FailureStatus(const QString& inputName, const QString& error, const QString& boardLabel) {
    if (!boardLabel.isEmpty()) return QStringLiteral("%1, board %2: %3").arg(inputName, boardLabel, error);
    // A file error names its file already; any other failure gets the input's name.
    if (error.contains(inputName)) return error;
    return inputName + QStringLiteral(": ") + error;
}

QString CancelledStatus(const QString& inputName) { return QStringLiteral("Cancelled: ") + inputName; }

QString VerifyStatus(const std::vector<DealVerdict>& verdicts) {
    // An unfinished deal has no report line of its own: it is not counted.
    const auto count = [&verdicts](DealVerdict verdict) {
        return static_cast<int>(std::count(verdicts.begin(), verdicts.end(), verdict));
    };
    const int faulty = count(DealVerdict::kFaulty);
    const int deals = count(DealVerdict::kCorrect) + faulty;
    if (deals == 0) return QStringLiteral("No deals found");
    const QString counted = Counted(deals, "deal", "deals");
    if (faulty == 0) return counted + (deals == 1 ? QStringLiteral(", correct") : QStringLiteral(", all correct"));
    return counted + QStringLiteral(", %1 not correct").arg(faulty);
}

QString SeveralFilesStatus(int filesConverted, int filesGiven, int boardsWritten) {
    return QStringLiteral("Converted %1 of %2: %3 written")
        .arg(filesConverted)
        .arg(Counted(filesGiven, "file", "files"), Counted(boardsWritten, "board", "boards"));
}

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void StatusLine::setMessage(const QString& message) {
    message_ = message;
    setToolTip(message);
    showFitted();
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFitted();
}

void StatusLine::showFitted() { setText(fontMetrics().elidedText(message_, Qt::ElideMiddle, width())); }

}  // namespace boardlark
