#pragma once
// Moves the play lines of each plain-text board up beside its hand diagram while
// the output is read back.
#include <string>
#include <vector>

namespace boardlark {

class TextPlayMerge {
public:
    // memo: the display lines being built; lines are appended to it or merged into it.
    explicit TextPlayMerge(std::vector<std::string>& memo) : memo_(memo) {}
    void MergePlayIntoDiagram(const std::string& line);

private:
    void MergeIntoAnchor(const std::string& line);

    std::vector<std::string>& memo_;
    std::size_t anchorLine_ = 0;
    bool merging_ = false;
    int trickNumber_ = 0;
};

}  // namespace boardlark
