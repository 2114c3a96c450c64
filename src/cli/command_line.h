#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace boardlark {

// Opens the window with the files given to 'boardlark window'; returns the exit status.
using WindowOpener = std::function<int(const std::vector<std::string>& files)>;

// The boardlark command line; returns the process exit status. Without a
// window opener, 'boardlark window' reports that this build has no window.
int RunCommandLine(int argc, char** argv, const WindowOpener& openWindow = {});
int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err,
                   const WindowOpener& openWindow = {});

// Hands every command and option, as --help shows them, to the reader: the
// manual page and the shell completion are made from the same definitions.
void ReadCommandLine(const std::function<void(const CLI::App&)>& reader);

}  // namespace boardlark
