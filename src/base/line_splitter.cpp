#include "base/line_splitter.h"

namespace boardlark {

void LineSplitter::EndLine() {
    onLine_(line_);
    line_.clear();
}

void LineSplitter::Write(std::string_view text) {
    std::size_t pos = 0;
    if (afterCarriageReturn_ && !text.empty()) {
        afterCarriageReturn_ = false;
        if (text.front() == '\n') pos = 1;
    }
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            line_.append(text.substr(pos));
            return;
        }
        line_.append(text.substr(pos, end - pos));
        EndLine();
        pos = end + 1;
        if (text[end] == '\r') {
            if (pos == text.size()) afterCarriageReturn_ = true;
            else if (text[pos] == '\n') ++pos;
        }
    }
}

void LineSplitter::Finish() {
    afterCarriageReturn_ = false;
    if (!line_.empty()) EndLine();
}

}  // namespace boardlark
