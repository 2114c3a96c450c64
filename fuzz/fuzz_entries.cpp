#include "fuzz/fuzz_entries.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "run/option_table.h"
#include "run/run_analysis.h"
#include "base/text_io.h"
#include "fuzz/fuzz_adapters.h"
#include "lin/input_units.h"
#include "lin/single_hand.h"
#include "link/link_decoder.h"
#include "verify/deal_verifier.h"

namespace boardlark::fuzz {

namespace {

constexpr int kKindCount = static_cast<int>(kOutputKindCount);
constexpr int kRotations = 4;
// kind x rotation x play x append (for the kinds that take it); choices from here on also leave out the Courier tag.
constexpr int kOptionChoices = kKindCount * kRotations * 2 * 2;

// Text an appending run must leave as it was: a merged board of an earlier run
// with odd line ends and no line end at the very end.
constexpr std::string_view kEarlierText =
    "Brd 1    AK8                       T1:  D3 D2 D5 DA \r\n"
    "North    A53\r\n"
    "--------\r\n"
    "note ---\rBrd\nlast line";

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The first byte: kind, rotation, play, appending and the Courier tag. The
// second: bit 0 the notes (for the kinds that take them), bits 1-2 the route
// of a run that does not append (memory, standard streams, files), bit 3 the
// double-dummy analysis (for the kinds that take it, where the build has it).
RunOptions OptionsFromBytes(std::uint8_t first, std::uint8_t second) {
    const int choice = first % kOptionChoices;
    RunOptions options;
    options.outputKind = *KindOfNumber(choice % kKindCount);
    options.rotation = (choice / kKindCount) % kRotations;
    options.includePlay = (choice / (kKindCount * kRotations)) % 2 == 1;
    options.append = choice / (kKindCount * kRotations * 2) == 1;
    options.courierTag = first < kOptionChoices;
    options.notes = (second & 1) != 0 && KindTakesOption(options.outputKind, RunOption::kNotes);
    options.doubleDummy = (second & 8) != 0 && IsDoubleDummyAvailable() &&
                          KindTakesOption(options.outputKind, RunOption::kDoubleDummy);
    return options;
}

Route RouteFromByte(const RunOptions& options, std::uint8_t second) {
    if (options.append) return Route::kFiles;  // only a run over files appends
    return RouteOfOptionByte(second);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The lin as a link carries it: every byte percent-encoded, or only those that
// would not come through as they are, as web pages write them.
std::string LinkCarrying(std::string_view lin, bool encodeEveryByte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string link = "https://www.bridgebase.com/tools/handviewer.html?lin=";
    for (const char c : lin) {
        const auto byte = static_cast<unsigned char>(c);
        if (!encodeEveryByte && c == ' ') {
            link += '+';
        } else if (!encodeEveryByte && byte > ' ' && byte < 0x7F && c != '%' && c != '+' && c != '&') {
            link += c;
        } else {
            link += '%';
            link += kHex[byte >> 4];
            link += kHex[byte & 0xF];
        }
    }
    return link;
}

}  // namespace

void BrokenPromise(const char* what) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

void ConvertEntry(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    RunOptions options = OptionsFromBytes(data[0], data[1]);
    std::atomic<bool> cancel{false};
    if (options.doubleDummy) CancelAnalysisOfMany(options, cancel, kMostDealsSolved);
    try {
        const std::string output =
            ConvertLinText(AsText(data + 2, size - 2), options, RouteFromByte(options, data[1]), kEarlierText);
        if (options.Appends() && !StartsWith(output, kEarlierText))
            BrokenPromise("an appending run changed the text the output held before");
    } catch (const BoardlarkError&) {
        // Rejected with a message for the user: the ordinary way to refuse input.
    }
}

void VerifyEntry(const std::uint8_t* data, std::size_t size) {
    VerifyDealLines(SplitLines(AsText(data, size), true));
}

void PlayMergeEntry(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = SplitLines(AsText(data, size), false);
    const std::vector<std::string> display = MergeTextPlay(lines);
    if (display.size() > lines.size()) BrokenPromise("the play merge made lines of its own");
}

void SingleHandEntry(const std::uint8_t* data, std::size_t size) {
    std::string line(AsText(data, size));
    if (!StartsWith(line, "pn|") && !StartsWith(line, "mn||pn|")) line.insert(0, "pn|");
    try {
        RewriteSingleHand(line);
    } catch (const InvalidIntegerError&) {
        // A dealer or claim that is no number: reported to the user.
    }
}

void LinkEntry(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    try {
        if (LooksLikeLink(text)) LinkLin(text);
        else DecodeLink(text);
    } catch (const LinkWithoutLinError&) {
        // No lin in it: refused with a message for the user.
    }
    if (size < 2) return;
    const std::string_view lin = text.substr(1);
    const std::string link = LinkCarrying(lin, data[0] % 2 == 0);
    if (DecodeLink(link) != lin) BrokenPromise("a link did not give back the lin encoded in it");
    LinkLin(link);
}

}  // namespace boardlark::fuzz
