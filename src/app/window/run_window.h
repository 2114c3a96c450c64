#pragma once

namespace boardlark {

// Starts the program with its window and runs it until the window closes;
// returns the process exit status.
int RunWindow(int argc, char** argv);

}  // namespace boardlark
