#pragma once
// One conversion: a lin file in, one output file out, and the lines to display.
#include <string>
#include <string_view>
#include <vector>

#include "app/run_options.h"
#include "writers/output_kinds.h"  // ProposeOutputName

namespace boardlark {

struct RunResult {
    std::vector<std::string> displayLines;  // the output file as read back
    int boardsWritten = 0;                  // boards handed to the writer
};

// The folder part of a path, with its trailing separator ("" when there is none).
std::string FolderOf(std::string_view path);

// Runs the conversion; throws BoardlarkError (FileError, InvalidIntegerError)
// on the first failure, leaving the input untouched.
RunResult RunConversion(const std::string& inputName, const std::string& outputName,
                        const RunOptions& options);

// True when the writer of this output kind is available in this build.
bool IsOutputKindAvailable(int outputKind);

}  // namespace boardlark
