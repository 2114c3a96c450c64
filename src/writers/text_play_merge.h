#pragma once
// Moves the play lines of each plain-text board up beside its hand diagram.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace boardlark {

class TextPlayMerge {
public:
    // memo: the lines being built; lines are appended to it or merged into it.
    explicit TextPlayMerge(std::vector<std::string>& memo) : memo_(&memo) {}
    // Streaming: only the lines since the last board start are kept; every line
    // before it can no longer change and is handed to done, in order.
    explicit TextPlayMerge(std::function<void(const std::string&)> done)
        : memo_(&kept_), done_(std::move(done)) {}
    void MergePlayIntoDiagram(const std::string& line);
    // Streaming: hands the lines still kept to done.
    void Finish();

private:
    void MergeIntoAnchor(const std::string& line);
    void HandOnKeptLines();

    std::vector<std::string>* memo_;
    std::vector<std::string> kept_;
    std::function<void(const std::string&)> done_;
    std::size_t anchorLine_ = 0;
    bool merging_ = false;
    int trickNumber_ = 0;
};

// Test seam of MergeTextPlayInFile: called once the merged text is complete on
// the disk, just before it replaces the file.
using BeforeReplaceHook = std::function<void()>;

// Merges the play of the plain-text boards that a run wrote to the file after
// its first keptBytes bytes (the text the file held before an appending run;
// that text is copied byte for byte). The merged text is written to a new file
// in the same folder, which then replaces the file in one rename: whatever
// happens, the file holds either the text before the merge or the whole merged
// text. Throws FileError naming path. Once cancelRequested is set, stops with
// RunCancelledError, the file left as it was before the merge.
void MergeTextPlayInFile(const std::string& path, std::uintmax_t keptBytes,
                         const BeforeReplaceHook& beforeReplace = {},
                         const std::atomic<bool>* cancelRequested = nullptr);

}  // namespace boardlark
