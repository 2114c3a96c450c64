#pragma once
// The convert command: each input through one conversion run, to the proposed
// name, a named file or standard output.
#include <ostream>
#include <string>
#include <vector>

namespace boardlark {

struct ConvertRequest {
    std::string kind;
    std::string seat;  // empty when --rotate is not given: south
    bool play = false;
    bool append = false;
    bool noCourier = false;
    bool doubleDummy = false;
    bool notes = false;
    bool quiet = false;
    std::string output;
    std::vector<std::string> inputs;
};

// Runs the request; returns the exit status (2 for a request that cannot run).
int RunConvert(const ConvertRequest& request, std::ostream& out, std::ostream& err);

}  // namespace boardlark
