#pragma once
#include <string>
#include <vector>

namespace boardlark {

// Starts the program with its window and runs it until the window closes;
// the files are handled as if dropped on the window once it shows. Returns
// the process exit status.
int RunWindow(int argc, char** argv, const std::vector<std::string>& files);

}  // namespace boardlark
