#include "cli/command_line.h"
#include "cli/window_launch.h"

// Without arguments Boardlark opens its window (when built with one), and so
// does 'boardlark window FILE...', which the desktop entry starts; any other
// arguments are the command line. The window is a program of its own: this
// one never loads its libraries.
int main(int argc, char** argv) {
#ifdef BOARDLARK_HAS_WINDOW
    if (argc == 1) return boardlark::StartWindowProgram({});
    return boardlark::RunCommandLine(argc, argv, boardlark::StartWindowProgram);
#else
    return boardlark::RunCommandLine(argc, argv);
#endif
}
