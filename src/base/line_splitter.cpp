#include "base/line_splitter.h"

namespace boardlark {

namespace {
// Where the next CR or LF stands at or after pos; npos when none. The pieces
// are mostly a few characters long, where a plain loop beats the library's
// search for either of a set of characters (one memchr per character).
std::size_t FindLineBreak(std::string_view text, std::size_t pos) {
    for (; pos < text.size(); ++pos) {
        if (text[pos] == '\r' || text[pos] == '\n') return pos;
    }
    return std::string_view::npos;
}
}  // namespace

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
        const std::size_t end = FindLineBreak(text, pos);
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
