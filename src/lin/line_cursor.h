#pragma once
// The line being processed, consumed from the left by moving an index rather
// than by copying the rest of the text.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/text_search.h"

namespace boardlark {

// A reading position in a line that someone else holds: what a writer walks
// through a board's calls and cards with, leaving the board as it was read.
class LineView {
public:
    LineView() = default;
    LineView(std::string_view text, std::size_t position) : text_(text), pos_(std::min(position, text.size())) {}

    std::string_view Rest() const { return text_.substr(pos_); }
    std::size_t Size() const { return text_.size() - pos_; }
    bool Empty() const { return pos_ >= text_.size(); }
    // First character of the rest; '\0' when the line is used up.
    char Front() const { return Empty() ? '\0' : text_[pos_]; }
    // Character at offset i of the rest; '\0' past the end.
    char At(std::size_t i) const { return pos_ + i < text_.size() ? text_[pos_ + i] : '\0'; }
    bool StartsWith(std::string_view prefix) const { return Rest().substr(0, prefix.size()) == prefix; }
    // Drops n characters (fewer when the line ends first).
    void Drop(std::size_t n) { pos_ = n >= Size() ? text_.size() : pos_ + n; }
    // Absolute position in the whole line.
    std::size_t Position() const { return pos_; }
    std::string_view Whole() const { return text_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

class LineCursor {
public:
    LineCursor() = default;
    explicit LineCursor(std::string text) : text_(std::move(text)) {}

    void Assign(std::string text) {
        text_ = std::move(text);
        pos_ = 0;
    }
    // Takes text as the new line and hands back the old one in it (its room
    // can then be used again).
    void Swap(std::string& text) {
        text_.swap(text);
        pos_ = 0;
    }
    // The reading itself is the view's: the cursor only keeps the line and
    // moves its position.
    std::string_view Rest() const { return View().Rest(); }
    // First character of the rest; '\0' when the line is used up.
    char Front() const { return View().Front(); }
    // Offset in the rest of the first occurrence of needle, or npos.
    std::size_t Find(std::string_view needle) const { return FindText(Rest(), needle); }
    // Drops n characters (fewer when the line ends first).
    void Drop(std::size_t n) {
        LineView view = View();
        view.Drop(n);
        pos_ = view.Position();
    }
    void DropAll() { pos_ = text_.size(); }
    // Absolute position in the whole line, for callers that cache searches.
    std::size_t Position() const { return pos_; }
    const std::string& Whole() const { return text_; }
    // The line from where the cursor stands, to be read without moving it.
    LineView View() const { return LineView(text_, pos_); }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

}  // namespace boardlark
