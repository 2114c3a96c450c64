#include <string>
#include <vector>

#include "window/run_window.h"

// The window's program: every argument is a lin file to convert as if it were
// dropped on the window. 'boardlark' and 'boardlark window FILE...' start it.
int main(int argc, char** argv) {
    const std::vector<std::string> files(argv + 1, argv + argc);
    // Qt reads no options of its own from the files' names.
    int qtArgc = 1;
    return boardlark::RunWindow(qtArgc, argv, files);
}
