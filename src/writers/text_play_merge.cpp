#include "writers/text_play_merge.h"

namespace boardlark {

void TextPlayMerge::MergePlayIntoDiagram(const std::string& line) {
    memo_.push_back(line);  // replaced by the real merge
}

}  // namespace boardlark
