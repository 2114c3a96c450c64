#pragma once
#include <iosfwd>

namespace boardlark {

// The boardlark command line; returns the process exit status.
int RunCommandLine(int argc, char** argv);
int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace boardlark
