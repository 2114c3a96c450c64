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
    using LineHandler = std::function<void(const std::string& line)>;
    explicit LineSplitter(LineHandler onLine) : onLine_(std::move(onLine)) {}
    void Write(std::string_view text);
    // Hands on the last line when it has no line end.
    void Finish();

private:
    void EndLine();

    LineHandler onLine_;
    std::string line_;
    bool afterCarriageReturn_ = false;  // a LF now belongs to the line end just seen
};

}  // namespace boardlark
