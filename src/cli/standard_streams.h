#pragma once
// Standard output as the commands write it: checked, so that a full disk is a failure.
#include <ostream>
#include <string_view>

#include "base/text_io.h"

namespace boardlark {

// Output text passed on to a stream (standard output).
class OstreamSink : public TextSink {
public:
    explicit OstreamSink(std::ostream& out) : out_(out) {}
    void Write(std::string_view text) override { out_.write(text.data(), static_cast<std::streamsize>(text.size())); }

private:
    std::ostream& out_;
};

// Standard output that did not take all the text (a full disk) is a failure.
// Call with errno cleared before the writes.
void CheckStandardOutput(std::ostream& out);

}  // namespace boardlark
