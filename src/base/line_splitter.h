#pragma once
// Cuts a stream of text, handed over in pieces of any size, into lines by the
// rules of SplitLines: CR LF, LF and a lone CR each end a line; a last line
// without a line end counts unless it is empty.
#include <functional>
#include <string>
#include <string_view>

namespace boardlark {

class LineSplitter {
public:
    // line stays valid only during the call: it may point into the piece written.
    using LineHandler = std::function<void(std::string_view line)>;
    explicit LineSplitter(LineHandler onLine) : onLine_(std::move(onLine)) {}
    void Write(std::string_view text);
    // Hands on the last line when it has no line end.
    void Finish();

private:
    // Hands on the line that ends before the line break: what is held from
    // earlier pieces, then the text of this one.
    void EndLine(std::string_view text);

    LineHandler onLine_;
    std::string line_;  // the start of a line that an earlier piece did not end
    bool afterCarriageReturn_ = false;  // a LF now belongs to the line end just seen
};

}  // namespace boardlark
