#pragma once
// Moves the play lines of each plain-text board up beside its hand diagram.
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
    bool inNotesBlock_ = false;
    std::vector<std::size_t> notesLines_;  // memo lines of notes blocks, in order
    int trickNumber_ = 0;
};

}  // namespace boardlark
