#pragma once
// The verify command: a report for each deal of each file.
#include <ostream>
#include <string>
#include <vector>

namespace boardlark {

// Prints the reports; exit status 0 when every deal of every file is correct, 1 otherwise.
int RunVerify(const std::vector<std::string>& inputs, std::ostream& out, std::ostream& err);

}  // namespace boardlark
