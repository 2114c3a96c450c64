#pragma once
// The line under the memo that says how the last run ended: what was written
// where, that nothing was found, or what failed and in which file.
#include <string>
#include <vector>

#include <QLabel>
#include <QString>

#include "verify/deal_verifier.h"

namespace boardlark {

// "Wrote 30 boards to PATH", or, when the run wrote no board, "No boards found
// in INPUT: nothing written".
QString ConversionStatus(const QString& inputName, const QString& outputName, int boardsWritten);
// The failure, after the name of the input it concerns and, when it concerns
// one, the board's label.
QString FailureStatus(const QString& inputName, const QString& error, const QString& boardLabel = {});
QString CancelledStatus(const QString& inputName);
// "30 deals, all correct" or "30 deals, 2 not correct", from the verifier's
// verdict on each deal.
QString VerifyStatus(const std::vector<DealVerdict>& verdicts);
// After several files: how many were converted and how many boards they gave.
QString SeveralFilesStatus(int filesConverted, int filesGiven, int boardsWritten);

// Shows the whole message, cut in the middle with "..." when it is wider than
// the line; the whole message is the line's tool tip.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);
    void setMessage(const QString& message);
    const QString& message() const { return message_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitted();
    QString message_;
};

}  // namespace boardlark
