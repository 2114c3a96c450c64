#include "cli/command_line.h"

int main(int argc, char** argv) { return boardlark::RunCommandLine(argc, argv); }
