#pragma once
// The manual page and the bash completion, made from the command line's own
// definitions and the table of output kinds, so that they say what --help says.
#include <string>

namespace CLI {
class App;
}

namespace boardlark {

// boardlark(1) in man(7) markup.
std::string ManPage(const CLI::App& app);

// A bash completion script: commands, options, kinds, seats and lin files.
std::string BashCompletion(const CLI::App& app);

}  // namespace boardlark
