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

// The seats that --rotate names, in turn order: the index is the rotation.
inline constexpr const char* kSeatNames[] = {"south", "west", "north", "east"};

// " (json keeps the seats as recorded)": the kinds the seat choice does not
// apply to, for the help and the manual page; empty when it applies to all.
std::string UnturnedKindsNote();

// The rotation a seat name stands for, or -1.
int SeatNumber(std::string_view seat);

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
