#include "window/memo_filler.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "window/local_text.h"
#include "base/line_source.h"

namespace boardlark {

namespace {

// The memo takes pieces of about this size, each in a few milliseconds.
constexpr int kPieceChars = 16 * 1024;
// Content up to this size goes into the memo at once: it takes no time worth splitting.
constexpr std::size_t kShownAtOnceChars = 256 * 1024;
// The memo takes pieces for this long before the window's other events have their turn.
constexpr int kFillSliceMs = 15;

// Collects decoded lines into pieces of about kPieceChars.
class PieceBuilder {
public:
    explicit PieceBuilder(MemoContent& content) : content_(content) {}
    void add(const QString& line) {
        if (!piece_.isEmpty() || hasLine_) piece_ += QLatin1Char('\n');
        piece_ += line;
        hasLine_ = true;
        content_.shownChars += static_cast<std::size_t>(line.size()) + 1;
        if (piece_.size() >= kPieceChars) flush();
    }
    void flush() {
        if (!hasLine_) return;
        content_.pieces.push_back(piece_);
        piece_.clear();
        hasLine_ = false;
    }

private:
    MemoContent& content_;
    QString piece_;
    bool hasLine_ = false;
};

QString RestLine(std::uint64_t restBytes, const QString& where) {
    return QStringLiteral("... %1 more in %2").arg(SizeInWords(restBytes), where);
}

bool Cancelled(const std::atomic<bool>* cancelRequested) {
    return cancelRequested != nullptr && cancelRequested->load();
}

}  // namespace

QString SizeInWords(std::uint64_t bytes) {
    if (bytes < 1024) return QStringLiteral("%1 %2").arg(bytes).arg(bytes == 1 ? "byte" : "bytes");
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

MemoContent ReadMemoContent(const std::string& path, const std::atomic<bool>* cancelRequested,
                            std::size_t shownBytes) {
    MemoContent content;
    PieceBuilder pieces(content);
    FileLineSource source(path, false);
    std::string line;
    while (source.Next(line)) {
        if (source.LineStart() >= shownBytes || Cancelled(cancelRequested)) {
            content.lastLine = RestLine(source.TotalBytes() - source.LineStart(), FromLocalPath(path));
            break;
        }
        pieces.add(DecodeEightBitLine(line));
    }
    pieces.flush();
    return content;
}

MemoContent MemoContentOfLines(const std::vector<std::string>& lines, const QString& name, std::size_t shownBytes) {
    MemoContent content;
    PieceBuilder pieces(content);
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (bytes >= shownBytes) {
            content.lastLine = QStringLiteral("... %1 more lines of %2").arg(lines.size() - i).arg(name);
            break;
        }
        bytes += lines[i].size() + 1;
        pieces.add(DecodeEightBitLine(lines[i]));
    }
    pieces.flush();
    return content;
}

bool FillMemo(QPlainTextEdit* memo, const MemoContent& content, const std::atomic<bool>& cancelRequested,
              const QString& wholeOutputName) {
    QStringList all = content.pieces;
    if (!content.lastLine.isEmpty()) all.push_back(content.lastLine);
    if (content.shownChars <= kShownAtOnceChars) {
        memo->setPlainText(all.join(QLatin1Char('\n')));
        return true;
    }

    // The pieces go in at the end of the text; the view and the memo's own
    // cursor stay at the top, and the memo keeps no undo steps for them.
    memo->setPlainText(all.front());
    memo->document()->setUndoRedoEnabled(false);
    const bool wasReadOnly = memo->isReadOnly();
    memo->setReadOnly(true);
    qsizetype next = 1;
    bool stopped = false;
    QEventLoop untilFilled;
    QTimer pieceByPiece;
    QObject::connect(&pieceByPiece, &QTimer::timeout, [&] {
        QElapsedTimer slice;
        slice.start();
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        while (next < all.size() && slice.elapsed() < kFillSliceMs) {
            if (cancelRequested.load()) {
                end.insertText(QStringLiteral("\n... the rest is not shown; the whole output is in ") + wholeOutputName);
                stopped = true;
                break;
            }
            end.insertText(QStringLiteral("\n") + all[next++]);
        }
        if (stopped || next >= all.size()) untilFilled.quit();
    });
    pieceByPiece.start(0);
    untilFilled.exec();
    memo->setReadOnly(wasReadOnly);
    memo->document()->setUndoRedoEnabled(true);
    return !stopped;
}

}  // namespace boardlark
