#pragma once
// Runs the command line in-process and collects its exit status and output.
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace boardlark::testing {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome RunBoardlark(std::vector<std::string> args, const WindowOpener& openWindow = {}) {
    args.insert(args.begin(), "boardlark");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, openWindow);
    return {status, out.str(), err.str()};
}

}  // namespace boardlark::testing
