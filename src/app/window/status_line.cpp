/*
 * Builds the one-line status messages shown after a conversion, a failure, a cancel or a
 * verification. StatusLine keeps the full message, sets it as the tooltip and shows it elided in
 * the middle to fit the label's width, fitting it again on every resize.
 */
#include "app/window/status_line.h"

#include <set>
#include <string_view>

#include <QFontMetrics>

namespace boardlark {

namespace {

QString Counted(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

// The deal number of a report line "Hand N ...", or -1.
long DealOfReportLine(std::string_view line) {
    constexpr std::string_view prefix = "Hand ";
    if (line.substr(0, prefix.size()) != prefix) return -1;
    long deal = 0;
    std::size_t i = prefix.size();
    if (i >= line.size() || line[i] < '0' || line[i] > '9') return -1;
    // Reading stops once deal reaches 100000000, so a long digit run cannot overflow: "Hand 12
    // Correct" gives 12, "Hand x" gives -1.
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && deal < 100000000; ++i) deal = deal * 10 + (line[i] - '0');
    return deal;
}

bool SaysCorrect(std::string_view line) {
    constexpr std::string_view correct = " Correct";
    // The line must end exactly in " Correct"; a trailing space or carriage return counts as not
    // correct.
    return line.size() >= correct.size() && line.substr(line.size() - correct.size()) == correct;
}

}  // namespace

QString ConversionStatus(const QString& inputName, const QString& outputName, int boardsWritten) {
    if (boardsWritten == 0) return QStringLiteral("No boards found in %1: nothing written").arg(inputName);
    return QStringLiteral("Wrote %1 to %2").arg(Counted(boardsWritten, "board", "boards"), outputName);
}

QString FailureStatus(const QString& inputName, const QString& error) {
    // A file error names its file already; any other failure gets the input's name.
    if (error.contains(inputName)) return error;
    return inputName + QStringLiteral(": ") + error;
}

QString CancelledStatus(const QString& inputName) { return QStringLiteral("Cancelled: ") + inputName; }

QString VerifyStatus(const std::vector<std::string>& report) {
    // Sets count a deal reported on several lines once; it is faulty if any of its lines does not
    // say Correct.
    std::set<long> deals;
    std::set<long> faulty;
    for (const std::string& line : report) {
        const long deal = DealOfReportLine(line);
        if (deal < 0) continue;
        deals.insert(deal);
        if (!SaysCorrect(line)) faulty.insert(deal);
    }
    const QString counted = Counted(static_cast<int>(deals.size()), "deal", "deals");
    if (deals.empty()) return QStringLiteral("No deals found");
    if (faulty.empty()) return counted + (deals.size() == 1 ? QStringLiteral(", correct") : QStringLiteral(", all correct"));
    // For three deals with one faulty: "3 deals, 1 not correct".
    return counted + QStringLiteral(", %1 not correct").arg(faulty.size());
}

// For example "Converted 2 of 3 files: 5 boards written".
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

// Elides to the current width from message_, so widening the label shows more again.
void StatusLine::showFitted() { setText(fontMetrics().elidedText(message_, Qt::ElideMiddle, width())); }

}  // namespace boardlark
