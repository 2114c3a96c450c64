#pragma once
// The line under the memo that says how the last run ended: what was written
// where, that nothing was found and what became of the file, or what failed
// and in which file.
#include <string>
#include <vector>

#include <QLabel>
#include <QString>
#include <QStringList>

#include "base/errors.h"
#include "verify/deal_verifier.h"

namespace boardlark {

// "Wrote 30 boards to PATH", "Added 30 boards to PATH" after an appending run,
// or, when the run wrote no board, "No boards found in INPUT: " and what
// became of the output ("PATH left as it was", "PATH is empty", "only an
// empty line added to PATH").
QString ConversionStatus(const QString& inputName, const QString& outputName, int boardsWritten, OutputFate fate);
// The failure, after the name of the input it concerns and, when it concerns
// one, the board's label.
QString FailureStatus(const QString& inputName, const QString& error, const QString& boardLabel = {});
// "Cancelled: INPUT", or for an output that is new and now partial,
// "Cancelled: partial output (N boards) in PATH".
QString CancelledStatus(const QString& inputName, const QString& outputName = {},
                        OutputFate fate = OutputFate::kUntouched, int boardsWritten = 0);
// What a failed or cancelled run left in its output file, for the memo; empty
// when the run never opened one.
QString OutputLeftNote(const QString& outputName, OutputFate fate, int boardsWritten);
// "30 deals, all correct" or "30 deals, 2 not correct", from the verifier's
// verdict on each deal; "No deals found in PATH" when there is none.
QString VerifyStatus(const std::vector<DealVerdict>& verdicts, const QString& inputName);
// After several files: how many were converted and how many boards they gave.
QString SeveralFilesStatus(int filesConverted, int filesGiven, int boardsWritten);

// Shows the whole message on one line when it fits; otherwise the folders of
// the paths it names are cut from the left ("…/real/match.lin"), down to the
// bare file names, and what still does not fit goes on a second line. The
// file's name and the end of the message always show; the whole message is
// the line's tool tip.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);
    // paths: the file names the message holds, whose folders may be cut.
    void setMessage(const QString& message, const QStringList& paths = {});
    const QString& message() const { return message_; }
    // Two lines of text.
    int preferredHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitted();
    QString message_;
    QStringList paths_;
};

}  // namespace boardlark
