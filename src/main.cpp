#include "cli/command_line.h"
#include "cli/window_launch.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A very long input line (tens of megabytes) is held once by the checking pass
// and again by the conversion. The C library's allocator raises the size it
// maps apart each time such a block is freed, and then keeps later large
// blocks in its heap, where freed memory stays with the process: a run's peak
// would count both passes. A fixed size keeps every large block mapped apart
// and given back the moment it is freed.
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

// Without arguments Boardlark opens its window (when built with one), and so
// does 'boardlark window FILE...', which the desktop entry starts; any other
// arguments are the command line. The window is a program of its own: this
// one never loads its libraries.
int main(int argc, char** argv) {
    KeepLargeBlocksApart();
#ifdef BOARDLARK_HAS_WINDOW
    if (argc == 1) return boardlark::StartWindowProgram({});
    return boardlark::RunCommandLine(argc, argv, boardlark::StartWindowProgram);
#else
    return boardlark::RunCommandLine(argc, argv);
#endif
}
