#pragma once
// The convert command: each input through one conversion run, to the proposed
// name, a named file or standard output.
#include <ostream>

#include "run/conversion_request.h"

namespace boardlark {

// Runs the request; returns the exit status (2 for a request that cannot run).
// Quiet prints nothing on success.
int RunConvert(const ConversionRequest& request, bool quiet, std::ostream& out, std::ostream& err);

}  // namespace boardlark
