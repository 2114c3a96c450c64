#pragma once
// A run of lin text held in memory into memory, as the window's paste and the
// page make it: the checking pass over the input first, then the conversion.
#include <string>

#include "base/text_io.h"
#include "run/conversion_run.h"

namespace boardlark::testing {

struct MemoryRun {
    std::string text;  // what the run wrote
    int boardsWritten = 0;
};

inline MemoryRun ConvertInMemory(const std::string& lin, const RunOptions& options) {
    StringSink output;
    const RunResult result = RunConversion(RunInput::FromText("the test input", lin), output, options);
    return {output.Text(), result.boardsWritten};
}

}  // namespace boardlark::testing
