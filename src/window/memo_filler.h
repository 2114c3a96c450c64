#pragma once
// The memo shows a run's output without holding the window: the first
// megabytes of it are read and decoded off the window's thread, and the memo
// takes them in pieces between the window's other events. A bigger output ends
// with a line that says how much more the file holds and where.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace boardlark {

// About this much of an output is shown; the memo stays quick to scroll and search.
inline constexpr std::size_t kMemoShownBytes = std::size_t{4} << 20;

struct MemoContent {
    QStringList pieces;  // whole lines, each piece a few kilobytes, joined by line ends
    QString lastLine;    // what is not shown, or empty when everything is
    std::size_t shownChars = 0;
};

// The memo's content for an output file; callable on any thread. Stops
// reading, with what it has, once cancelRequested is set.
MemoContent ReadMemoContent(const std::string& path, const std::atomic<bool>* cancelRequested = nullptr,
                            std::size_t shownBytes = kMemoShownBytes);
// The same for lines in memory (the verifier's report), named for the last line.
MemoContent MemoContentOfLines(const std::vector<std::string>& lines, const QString& name,
                               std::size_t shownBytes = kMemoShownBytes);

// "4.0 MB", "512 KB", "17 bytes".
QString SizeInWords(std::uint64_t bytes);

// Puts the content in the memo: a small one at once, a big one piece by piece
// from the event loop, so that the window answers meanwhile. Returns when it is
// all shown (true) or once cancelRequested is set (false; the memo then says
// where the rest is).
bool FillMemo(QPlainTextEdit* memo, const MemoContent& content, const std::atomic<bool>& cancelRequested,
              const QString& wholeOutputName);

}  // namespace boardlark
