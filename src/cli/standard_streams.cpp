/*
 * Flushes the stream and turns a failed state into a FileError, described by errno when errno is
 * set.
 */
#include "cli/standard_streams.h"

#include <cerrno>

#include "base/errors.h"

namespace boardlark {

void CheckStandardOutput(std::ostream& out) {
    out.flush();
    if (!out) throw FileError(errno != 0 ? DescribeErrno(errno) : "Write failed", "standard output");
}

}  // namespace boardlark
