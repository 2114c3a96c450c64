#include "writers/text_play_merge.h"

#include <sys/stat.h>

#include <string_view>

#include "base/errors.h"
#include "base/line_source.h"
#include "base/replacement_file.h"
#include "base/text_io.h"

namespace boardlark {

namespace {

constexpr std::size_t kMergeColumn = 35;  // every trick label starts at character 36

// Spaces and the ASCII control characters, DEL included.
bool IsSpaceOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
}

// Blank for the merge: nothing but spaces and control characters.
bool IsBlank(std::string_view line) {
    for (const char c : line)
        if (!IsSpaceOrControl(c)) return false;
    return true;
}

bool Contains(std::string_view line, std::string_view needle) {
    return line.find(needle) != std::string_view::npos;
}

}  // namespace

// A board's play block lies between its two separator lines; each line of it
// goes beside the next diagram line instead of below the auction. The second
// separator is merged as well, which is why a merged board keeps only one.
void TextPlayMerge::MergePlayIntoDiagram(const std::string& line) {
    if (Contains(line, "Brd")) {
        // Merging only ever reaches lines from the anchor on.
        if (done_) HandOnKeptLines();
        anchorLine_ = memo_->size();
    }
    if (!merging_) {
        memo_->push_back(line);
    } else {
        MergeIntoAnchor(line);
    }
    if (Contains(line, "---")) {
        merging_ = !merging_;
        trickNumber_ = 0;
    }
}

void TextPlayMerge::MergeIntoAnchor(const std::string& line) {
    ++trickNumber_;
    // More play lines than diagram lines below the anchor: the rest are dropped.
    if (anchorLine_ < memo_->size()) {
        std::string& target = (*memo_)[anchorLine_];
        if (target.size() < kMergeColumn) target.resize(kMergeColumn, ' ');
        if (!IsBlank(line) && line.front() != '-') {
            target += 'T';
            target += std::to_string(trickNumber_);
            target += trickNumber_ < 10 ? ":  " : ": ";
            target += line;
        }
    }
    ++anchorLine_;
}

void TextPlayMerge::HandOnKeptLines() {
    for (const std::string& line : kept_) done_(line);
    kept_.clear();
}

void TextPlayMerge::Finish() {
    if (done_) HandOnKeptLines();
}

void MergeTextPlayInFile(const std::string& path, std::uintmax_t keptBytes, const BeforeReplaceHook& beforeReplace,
                         const std::atomic<bool>* cancelRequested) {
    struct stat status {};
    // A device or a pipe cannot be read back: nothing to merge there.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return;
    ReplacementFile replacement(path);
    TextSink& out = replacement.Sink();

    FileLineSource lines(path, false);
    std::string line;
    bool more = lines.Next(line);
    while (more && lines.LineStart() < keptBytes) more = lines.Next(line);
    // The earlier text, up to where this run's first line starts.
    CopyFileBytes(path, more ? lines.LineStart() : kWholeFile, out);

    TextPlayMerge merge([&out](const std::string& merged) { out.Line(merged); });
    for (; more; more = lines.Next(line)) {
        if (cancelRequested != nullptr && cancelRequested->load(std::memory_order_relaxed)) throw RunCancelledError();
        merge.MergePlayIntoDiagram(line);
    }
    merge.Finish();
    replacement.Commit(beforeReplace);
}

}  // namespace boardlark
