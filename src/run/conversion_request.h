#pragma once
// What a front end asks of the conversion: the request, its checks, and the
// words every front end uses for how a run ended. The command line, the
// window and the page each fill a request, call CheckRequest, run what it
// gives, and summarise the run with the lines below.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "run/conversion_run.h"
#include "run/input_source.h"
#include "run/option_table.h"
#include "run/run_options.h"

namespace boardlark {

struct ConversionRequest {
    std::vector<InputSource> inputs;  // files, standard input or links, classified where the request is read
    std::string kind;                 // a kind's command name or number, in any case
    std::string seat;                 // the seat shown as South; empty when none is chosen (south)
    std::string output;               // empty: each input's proposed name; "-": standard output
    // Each switch by option number, at its default until set; the seat's entry is unused.
    std::array<bool, kRunOptionCount> switches = DefaultSwitches();

    bool IsOn(RunOption option) const { return switches[OptionNumber(option)]; }
    void Set(RunOption option, bool on) { switches[OptionNumber(option)] = on; }

    static std::array<bool, kRunOptionCount> DefaultSwitches();
};

// A request that cannot run. The front ends show the message as it is; the
// command line adds where its usage is told when pointsToUsage().
class RequestRefusedError : public BoardlarkError {
public:
    RequestRefusedError(std::string message, bool pointsToUsage)
        : BoardlarkError(std::move(message)), pointsToUsage_(pointsToUsage) {}
    bool pointsToUsage() const noexcept { return pointsToUsage_; }

private:
    bool pointsToUsage_;
};

// The options of the request's runs; throws RequestRefusedError, with the same
// words for every front end, when the request cannot run.
RunOptions CheckRequest(const ConversionRequest& request);

// Sets the field of the request that the name gives: "kind", "output", an
// option's field as the table names it ("rotate", "play", ...). A switch is on
// for "1" or "true". Throws RequestRefusedError for a name that is no field.
void SetRequestField(ConversionRequest& request, std::string_view name, std::string_view value);

// How a run ended, in the words of every front end:
// "IN -> OUT (12 boards)", "... (0 boards; left as it was)".
std::string RunOutcomeLine(std::string_view input, std::string_view output, const RunResult& result);
// "IN: message" for a run that failed.
std::string RunFailureLine(std::string_view input, std::string_view message);
// "Cancelled: IN".
std::string RunCancelledLine(std::string_view input);
// After several files: "Converted 2 of 3 files: 57 boards written".
std::string SeveralRunsLine(int converted, int given, int boardsWritten);

}  // namespace boardlark
