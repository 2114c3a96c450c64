#pragma once
// A growing buffer of text for the many short pieces a writer hands over: a
// piece is copied in place, without the checks and the call of std::string's
// append.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/text_copy.h"

namespace boardlark {

class TextBuffer {
public:
    explicit TextBuffer(std::size_t capacity) : text_(new char[capacity]), capacity_(capacity) {}

    void Append(std::string_view text) {
        if (text.size() > capacity_ - used_) Grow(text.size());
        CopyText(text_.get() + used_, text.data(), text.size());
        used_ += text.size();
    }
    // n spaces (none when n <= 0).
    void AppendSpaces(int n) {
        if (n <= 0) return;
        const auto count = static_cast<std::size_t>(n);
        if (count > capacity_ - used_) Grow(count);
        std::memset(text_.get() + used_, ' ', count);
        used_ += count;
    }
    std::string_view View() const { return std::string_view(text_.get(), used_); }
    std::size_t Size() const { return used_; }
    bool Empty() const { return used_ == 0; }
    void Clear() { used_ = 0; }

private:
    // Seldom needed, and kept out of the appends so that they inline.
    __attribute__((noinline)) void Grow(std::size_t more) {
        const std::size_t capacity = std::max(capacity_ * 2, used_ + more);
        std::unique_ptr<char[]> grown(new char[capacity]);
        std::memcpy(grown.get(), text_.get(), used_);
        text_ = std::move(grown);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> text_;  // filled by Append before any read
    std::size_t capacity_;
    std::size_t used_ = 0;
};

}  // namespace boardlark
