#include "cli/command_line.h"

#ifdef BOARDLARK_HAS_WINDOW
#include "app/window/run_window.h"
#endif

// Without arguments Boardlark opens its window (when built with one); with
// arguments it is the command line.
int main(int argc, char** argv) {
#ifdef BOARDLARK_HAS_WINDOW
    if (argc == 1) return boardlark::RunWindow(argc, argv);
#endif
    return boardlark::RunCommandLine(argc, argv);
}
