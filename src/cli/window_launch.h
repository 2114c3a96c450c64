#pragma once
// The window is a program of its own, installed beside this one, so that the
// command line never loads the window's libraries.
#include <string>
#include <vector>

namespace boardlark {

// The file name of the window's program.
inline constexpr const char* kWindowProgramName = "boardlark-window";

// The window's program in the folder of the running program, or "" when the
// running program cannot be found.
std::string WindowProgramBesideThisOne();

// Replaces this process with the window's program, handing it the files.
// Returns only when that failed, after saying why on standard error: the exit status.
int StartWindowProgram(const std::vector<std::string>& files);

}  // namespace boardlark
