/*
 * Turns a request that a front end filled into run options, refusing with RequestRefusedError
 * whatever cannot run, and builds the lines the front ends use to summarise runs. CheckRequest
 * works in a fixed order: the kind, the seat's rotation, how the output fits the inputs and
 * append, whether double-dummy analysis is available, and then each option asked for against the
 * kind. Only after all of those pass are the option values copied into RunOptions. The option
 * table from AllRunOptions drives the default switches, these checks and SetRequestField's lookup
 * of field names.
 */
#include "run/conversion_request.h"

#include <algorithm>
#include <optional>

#include "run/run_analysis.h"

namespace boardlark {

namespace {

// Only the ASCII letters A to Z are folded, so kind and seat names match in any case of those
// letters; every other byte passes through unchanged.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// Counted(1, "board", "boards") gives "1 board"; a count of 0 gives "0 boards".
std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// pointsToUsage is true unless a caller passes false, as the double-dummy refusal and the
// unknown-field refusal do.
[[noreturn]] void Refuse(std::string message, bool pointsToUsage = true) {
    throw RequestRefusedError(std::move(message), pointsToUsage);
}

OutputKind KindOf(const ConversionRequest& request) {
    const std::optional<OutputKind> kind = OutputKindNamed(Lowered(request.kind));
    // The message quotes the kind as the request gave it, not the lowered form.
    if (!kind) Refuse("output kind '" + request.kind + "' is not available in this version");
    return *kind;
}

int RotationOf(const ConversionRequest& request) {
    // No seat named means a rotation of 0 (south); SeatNumber's negative answer marks an unknown
    // seat.
    if (request.seat.empty()) return 0;
    const int rotation = SeatNumber(Lowered(request.seat));
    if (rotation < 0) Refuse("--rotate: " + request.seat + " not in {south, west, north, east}");
    return rotation;
}

void CheckOutput(const ConversionRequest& request) {
    const bool append = request.IsOn(RunOption::kAppend);
    if (request.inputs.size() > 1 && !request.output.empty()) Refuse("-o goes with a single input file");
    if (request.output == "-" && append) Refuse("--append cannot be used with '-o -'");
    // Standard input and a link have no file name to put an output beside.
    const bool anyNamelessInput = std::any_of(request.inputs.begin(), request.inputs.end(),
                                              [](const InputSource& input) { return !input.HasFileName(); });
    // With append and no -o, every input needs a file name; a single nameless input is enough to
    // refuse.
    if (append && request.output.empty() && anyNamelessInput)
        Refuse("--append needs -o OUTPUT when the input is '-' or a link");
}

// Whether the request asks for the option: a switch away from its default, or a seat named.
bool Asks(const ConversionRequest& request, const RunOptionFacts& facts) {
    // The seat has no switch of its own, so it counts as asked for only when one is named.
    if (facts.option == RunOption::kSeat) return !request.seat.empty();
    // An option that is on by default counts as asked for when it is switched off.
    return request.IsOn(facts.option) != facts.onByDefault;
}

// An option asked for with a kind that does not take it is refused, naming the kinds that do.
void CheckOptionsGoWith(const ConversionRequest& request, OutputKind kind) {
    for (const RunOptionFacts& facts : AllRunOptions()) {
        if (Asks(request, facts) && !facts.takenBy.Has(kind))
            Refuse(std::string(facts.commandFlag) + " goes with the " + CommandNamesOfKinds(facts.takenBy) + " kinds");
    }
}

bool IsSwitchOn(std::string_view value) { return value == "1" || value == "true"; }

}  // namespace

std::array<bool, kRunOptionCount> ConversionRequest::DefaultSwitches() {
    std::array<bool, kRunOptionCount> switches{};
    for (const RunOptionFacts& facts : AllRunOptions()) switches[OptionNumber(facts.option)] = facts.onByDefault;
    return switches;
}

RunOptions CheckRequest(const ConversionRequest& request) {
    RunOptions options;
    options.outputKind = KindOf(request);
    options.rotation = RotationOf(request);
    CheckOutput(request);
    // This is checked before options are matched against the kind, so this message comes first
    // whatever the kind.
    if (request.IsOn(RunOption::kDoubleDummy) && !IsDoubleDummyAvailable())
        Refuse("--dd: double-dummy analysis is not available in this build", false);
    CheckOptionsGoWith(request, options.outputKind);
    for (const RunOptionFacts& facts : AllRunOptions())
        if (facts.value) options.*facts.value = request.IsOn(facts.option);
    return options;
}

void SetRequestField(ConversionRequest& request, std::string_view name, std::string_view value) {
    if (name == "kind") {
        request.kind = value;
    } else if (name == "output") {
        request.output = value;
    } else if (name == FactsOfOption(RunOption::kSeat).field) {
        request.seat = value;
    } else {
        const auto& options = AllRunOptions();
        const auto facts = std::find_if(options.begin(), options.end(),
                                        [name](const RunOptionFacts& row) { return row.value && name == row.field; });
        if (facts == options.end()) Refuse("no request field '" + std::string(name) + "'", false);
        // Any value other than "1" or "true", such as "yes", switches the option off.
        request.Set(facts->option, IsSwitchOn(value));
    }
}

std::string RunOutcomeLine(std::string_view input, std::string_view output, const RunResult& result) {
    return std::string(input) + " -> " + std::string(output) + " (" + Counted(result.boardsWritten, "board", "boards") +
           (result.outputFate == OutputFate::kLeftAsItWas ? "; left as it was" : "") + ")";
}

std::string RunFailureLine(std::string_view input, std::string_view message) {
    return std::string(input) + ": " + std::string(message);
}

std::string RunCancelledLine(std::string_view input) { return "Cancelled: " + std::string(input); }

// SeveralRunsLine(2, 3, 57) gives "Converted 2 of 3 files: 57 boards written".
std::string SeveralRunsLine(int converted, int given, int boardsWritten) {
    return "Converted " + std::to_string(converted) + " of " + Counted(given, "file", "files") + ": " +
           Counted(boardsWritten, "board", "boards") + " written";
}

}  // namespace boardlark
