/*
 * Verifies each file in turn, printing its report lines to out (headed by the file name when there
 * are several) and any error to err, then checks standard output once, after every file.
 */
#include "cli/verify_command.h"

#include <cerrno>

#include "base/errors.h"
#include "cli/standard_streams.h"
#include "verify/deal_verifier.h"

namespace boardlark {

int RunVerify(const std::vector<std::string>& inputs, std::ostream& out, std::ostream& err) {
    int status = 0;
    // Cleared once before any report is printed, so that a nonzero errno at the final check comes
    // from these writes.
    errno = 0;
    for (const std::string& input : inputs) {
        try {
            const VerifyReport report = VerifyFileReport(input, {});
            if (inputs.size() > 1) out << input << ":\n";
            for (const std::string& line : report.lines) out << line << "\n";
            if (!report.EveryDealCorrect()) status = 1;
        } catch (const BoardlarkError& error) {
            err << "boardlark: " << input << ": " << error.message() << "\n";
            status = 1;
        }
    }
    try {
        CheckStandardOutput(out);
    } catch (const FileError& error) {
        err << "boardlark: " << error.message() << "\n";
        status = 1;
    }
    return status;
}

}  // namespace boardlark
