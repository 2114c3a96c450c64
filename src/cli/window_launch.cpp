/*
 * Finds the window's program beside the running executable, located through the /proc/self/exe
 * link, and replaces this process with it through execv, handing it the files as arguments.
 */
#include "cli/window_launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace boardlark {

std::string WindowProgramBesideThisOne() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // A link that cannot be read gives the empty string.
    if (error) return std::string();
    return (self.parent_path() / kWindowProgramName).string();
}

int StartWindowProgram(const std::vector<std::string>& files) {
    const std::string program = WindowProgramBesideThisOne();
    if (program.empty()) {
        std::cerr << "boardlark: cannot find the folder of this program to start the window\n";
        return 2;
    }
    std::vector<char*> arguments;
    // The vector holds the program path, then each file, then the null pointer that ends an execv
    // argument list.
    arguments.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& file : files) arguments.push_back(const_cast<char*>(file.c_str()));
    arguments.push_back(nullptr);
    execv(program.c_str(), arguments.data());
    // execv returns only on failure; errno is saved before the stream writes below can change it.
    const int failure = errno;
    std::cerr << "boardlark: cannot start the window: " << program << ": " << std::strerror(failure)
              << (failure == ENOENT ? " (the window is not installed beside the command line)" : "") << "\n";
    return 2;
}

}  // namespace boardlark
