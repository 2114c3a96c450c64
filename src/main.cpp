#include "cli/command_line.h"

#ifdef BOARDLARK_HAS_WINDOW
#include "window/run_window.h"
#endif

// Without arguments Boardlark opens its window (when built with one), and so
// does 'boardlark window FILE...', which the desktop entry starts; any other
// arguments are the command line.
int main(int argc, char** argv) {
#ifdef BOARDLARK_HAS_WINDOW
    if (argc == 1) return boardlark::RunWindow(argc, argv, {});
    return boardlark::RunCommandLine(argc, argv, [&](const std::vector<std::string>& files) {
        return boardlark::RunWindow(argc, argv, files);
    });
#else
    return boardlark::RunCommandLine(argc, argv);
#endif
}
