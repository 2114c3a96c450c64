// Writes the manual page or the bash completion of boardlark at build time.
#include <fstream>
#include <iostream>
#include <string>

#include "cli/command_line.h"
#include "docs/command_line_docs.h"

int main(int argc, char** argv) {
    // Exactly two arguments are needed, the kind and the output path; any other count leaves what
    // empty, so the usage check below rejects it.
    const std::string what = argc == 3 ? argv[1] : "";
    if (what != "man" && what != "bash-completion") {
        std::cerr << "usage: boardlark_docs man|bash-completion OUTPUT\n";
        return 2;
    }
    std::string text;
    boardlark::ReadCommandLine([&](const CLI::App& app) {
        // The text is made inside the callback, from the app it is handed.
        text = what == "man" ? boardlark::ManPage(app) : boardlark::BashCompletion(app);
    });
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    out.close();
    // The stream is closed before the check, so a failure while flushing the last bytes also gives
    // the message and exit status 1.
    if (!out) {
        std::cerr << "boardlark_docs: " << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
