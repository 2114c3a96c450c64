// The page's way into the conversion core: plain C functions over bytes in
// the module's memory. Everything the page knows of the core's own types
// goes through this file, so that a change in the core is met here alone.
//
// A conversion is the command line's run into a sink in memory instead of a
// file: the same checking pass and output stages, so the output is what
// `boardlark convert -o FILE` writes to a new FILE, a failed run's text included.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/text_io.h"
#include "base/utf8_text.h"
#include "link/link_decoder.h"
#include "rules/imps.h"
#include "run/conversion_request.h"
#include "run/board_shelf.h"
#include "run/conversion_run.h"
#include "run/option_table.h"
#include "verify/deal_verifier.h"
#include "verify/verify_outcome.h"
#include "writers/output_kinds.h"

// Tells the page what share of the input has been read; the worker passes it on.
EM_JS(void, boardlark_report_progress, (double share), {
    if (Module.onProgress) Module.onProgress(share);
});

// Tells the page how many distinct deals the solver has analysed, out of how
// many; the worker passes it on.
EM_JS(void, boardlark_report_analysis, (int dealsAnalysed, int dealsToAnalyse), {
    if (Module.onAnalysis) Module.onAnalysis(dealsAnalysed, dealsToAnalyse);
});

// Hands the page the next piece of the output; the bytes are the page's to
// copy before the call returns.
EM_JS(void, boardlark_hand_on_output, (const char* data, int size), {
    if (Module.onOutput) Module.onOutput(data, size);
});

namespace {

using namespace boardlark;

// What one call hands back to the page besides its output; freed by boardlark_free_result.
struct WebResult {
    bool ok = false;
    bool outputWritten = false;  // false when the run stopped before the output was opened
    int boards = 0;
    int dealsCorrect = 0;  // the verifier's verdicts
    int dealsFaulty = 0;
    std::string error;
    std::string outputName;  // the name the output is proposed under
    std::string summary;     // the run's line, as the command line prints it
    std::string shownError;  // the error as the page shows it (ShownMessage)
    std::string line;        // the line the page shows for the call, shown the same way
    Utf8Check outputCheck;   // whether the output is all UTF-8, checked as it is handed on
};

// The output goes to the page as it is written, in pieces of about a
// megabyte: the module holds no more of it than one piece, so that a large run
// needs little beyond its input.
class OutputPieces : public TextSink {
public:
    explicit OutputPieces(Utf8Check& check) : check_(check) {}
    ~OutputPieces() override { HandOnRest(); }
    void Write(std::string_view text) override {
        if (buffer_.size() + text.size() < kPieceSize) {
            buffer_.append(text);
            return;
        }
        HandOnRest();
        if (text.size() >= kPieceSize) HandOn(text);
        else buffer_.append(text);
    }
    void HandOnRest() {
        if (!buffer_.empty()) HandOn(buffer_);
        buffer_.clear();
    }

private:
    void HandOn(std::string_view piece) {
        check_.Take(piece);
        boardlark_hand_on_output(piece.data(), static_cast<int>(piece.size()));
    }
    static constexpr std::size_t kPieceSize = std::size_t{1} << 20;
    std::string buffer_;
    Utf8Check& check_;
};

// The input is handed over, not copied: a large match is held once.
void Convert(std::string name, std::string lin, const RunOptions& options, WebResult& result) {
    OutputPieces sink(result.outputCheck);
    try {
        const RunResult run = RunConversion(RunInput::FromText(name, std::move(lin)), sink, options);
        result.boards = run.boardsWritten;
        result.summary = RunOutcomeLine(name, result.outputName, run);
        result.ok = true;
    } catch (const BoardlarkError& error) {
        result.outputWritten =
            error.outputFate() != OutputFate::kUntouched && error.outputFate() != OutputFate::kNotCreated;
        sink.HandOnRest();
        throw;
    }
    result.outputWritten = true;
    sink.HandOnRest();
}

void ReportProgress(double share) { boardlark_report_progress(share); }

// The request's fields, one a line, each "name=value" as the table of options names them.
ConversionRequest RequestOfFields(std::string_view fields) {
    ConversionRequest request;
    while (!fields.empty()) {
        const std::size_t end = std::min(fields.find('\n'), fields.size());
        const std::string_view field = fields.substr(0, end);
        fields.remove_prefix(std::min(end + 1, fields.size()));
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos) continue;
        SetRequestField(request, field.substr(0, equals), field.substr(equals + 1));
    }
    return request;
}

RunOptions OptionsFor(const ConversionRequest& request) {
    RunOptions options = CheckRequest(request);
    options.observer.reportProgress = ReportProgress;
    options.observer.reportAnalysisProgress = [](int analysed, int toAnalyse) {
        boardlark_report_analysis(analysed, toAnalyse);
    };
    return options;
}

// A JSON string of text that holds no control characters.
std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') json += '\\';
        json += c;
    }
    return json + "\"";
}

const char* JsonBool(bool value) { return value ? "true" : "false"; }

// The command names of the kinds in the set, as a JSON list.
std::string KindNamesJson(KindSet kinds) {
    std::string json = "[";
    for (const OutputKindFacts& facts : AllOutputKinds())
        if (kinds.Has(facts.kind)) json += (json.size() > 1 ? "," : "") + JsonString(facts.commandName);
    return json + "]";
}

// What the kind's output name ends in where the input's ends in ".lin": ".pbn", "_Tourney.lin".
std::string ShownEnding(OutputKind kind) {
    constexpr std::string_view kStem = "NAME";
    return ProposeOutputName(std::string(kStem) + ".lin", kind).substr(kStem.size());
}

// The kinds as the page shows them: JSON, in the order of the window's choice.
std::string KindsJson() {
    std::string json = "[";
    for (const OutputKindFacts& facts : AllOutputKinds()) {
        if (json.size() > 1) json += ",";
        json += "{\"name\":" + JsonString(facts.commandName) + ",\"caption\":" + JsonString(facts.choiceCaption) +
                ",\"use\":" + JsonString(facts.use) + ",\"purpose\":" + JsonString(facts.purpose) +
                ",\"fileNoun\":" + JsonString(facts.fileNoun) + ",\"ending\":" + JsonString(facts.ending) +
                ",\"shownEnding\":" + JsonString(ShownEnding(facts.kind)) + "}";
    }
    return json + "]";
}

// The options the page offers, from the table of options: JSON, in its order.
std::string OptionsJson() {
    std::string json = "[";
    for (const RunOptionFacts& facts : AllRunOptions()) {
        if (!facts.inPage) continue;
        if (json.size() > 1) json += ",";
        json += "{\"field\":" + JsonString(facts.field) + ",\"caption\":" + JsonString(facts.caption) +
                ",\"hint\":" + JsonString(facts.hint) + ",\"switch\":" + JsonBool(facts.value != nullptr) +
                ",\"onByDefault\":" + JsonBool(facts.onByDefault) + ",\"shownFor\":" + KindNamesJson(facts.shownFor) +
                ",\"takenBy\":" + KindNamesJson(facts.takenBy) + "}";
    }
    return json + "]";
}

// Takes the text the page wrote into a buffer from boardlark_new_text.
std::string Taken(std::string* text) {
    std::string taken = std::move(*text);
    delete text;
    return taken;
}

// ---- What the page shows of a call: the core's words, each message's bytes
// shown as ShownMessage shows them, so the page holds no rule of its own.

// Before a failure, as the command line prints it.
constexpr const char* kProgramPrefix = "boardlark: ";

// "boardlark: IN: message", the message shown.
std::string FailureLine(std::string_view inputName, std::string_view message) {
    return kProgramPrefix + RunFailureLine(inputName, ShownMessage(message));
}

// The kind a request names, as CheckRequest reads it; none for a word that names no kind.
std::optional<OutputKind> KindOfWord(std::string word) {
    ConversionRequest request;
    request.kind = std::move(word);
    try {
        return CheckRequest(request).outputKind;
    } catch (const RequestRefusedError&) {
        return std::nullopt;
    }
}

// The line after a conversion: the run's summary, or its failure after the program's name.
void ShowConversionOutcome(WebResult& result) {
    result.shownError = ShownMessage(result.error);
    result.line = (result.ok ? "" : kProgramPrefix) + ShownMessage(result.summary);
}

// The line after a verify: what it found ("IN: 30 deals, all correct"), or its failure.
void ShowVerifyOutcome(WebResult& result, std::string_view inputName) {
    result.shownError = ShownMessage(result.error);
    result.line = result.ok ? VerifyOutcomeLine(inputName, {result.dealsCorrect, result.dealsFaulty})
                            : FailureLine(inputName, result.error);
}

// The seats of the seat choice, in turn order: [{"name":"south","caption":"South (no rotation)"}, ...].
std::string SeatsJson() {
    std::string json = "[";
    for (std::size_t seat = 0; seat < std::size(kSeatNames); ++seat) {
        if (json.size() > 1) json += ",";
        json += "{\"name\":" + JsonString(kSeatNames[seat]) + ",\"caption\":" + JsonString(kSeatCaptions[seat]) + "}";
    }
    return json + "]";
}

}  // namespace

extern "C" {

// A text of the given size for the page to write its bytes into (at
// boardlark_text_data); the call it is handed to takes it over.
EMSCRIPTEN_KEEPALIVE std::string* boardlark_new_text(int size) {
    return new std::string(static_cast<std::size_t>(std::max(size, 0)), '\0');
}
EMSCRIPTEN_KEEPALIVE char* boardlark_text_data(std::string* text) { return text->data(); }

// Converts the lin text as the request asks, taking over the three texts. The
// request holds its fields one a line, "name=value" (kind=pbn, rotate=west, play=1).
EMSCRIPTEN_KEEPALIVE WebResult* boardlark_convert(std::string* lin, std::string* name, std::string* fields) {
    auto* result = new WebResult;
    std::string input = Taken(lin);
    std::string inputName = Taken(name);
    try {
        const ConversionRequest request = RequestOfFields(Taken(fields));
        const RunOptions options = OptionsFor(request);
        result->outputName = ProposeOutputName(inputName, options.outputKind);
        Convert(inputName, std::move(input), options, *result);
    } catch (const BoardlarkError& error) {
        result->error = error.message();
        result->summary = RunFailureLine(inputName, error.message());
    }
    ShowConversionOutcome(*result);
    return result;
}

// The verifier's report, one line each with a line feed, as `boardlark verify`
// prints it, handed on as the output; takes over the two texts.
EMSCRIPTEN_KEEPALIVE WebResult* boardlark_verify(std::string* lin, std::string* name) {
    auto* result = new WebResult;
    const std::string inputName = Taken(name);
    try {
        RunObserver watch;
        watch.reportProgress = ReportProgress;
        const VerifyReport report = VerifyDealReport(SplitLines(Taken(lin), true), watch);
        OutputPieces sink(result->outputCheck);
        for (const std::string& line : report.lines) {
            sink.Write(line);
            sink.Write("\n");
        }
        const DealCounts counts = CountDeals(report.verdicts);
        result->dealsCorrect = counts.correct;
        result->dealsFaulty = counts.faulty;
        result->ok = true;
    } catch (const BoardlarkError& error) {
        result->error = error.message();
    }
    ShowVerifyOutcome(*result, inputName);
    return result;
}

EMSCRIPTEN_KEEPALIVE int boardlark_result_ok(const WebResult* result) { return result->ok ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int boardlark_result_output_written(const WebResult* result) {
    return result->outputWritten ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int boardlark_result_boards(const WebResult* result) { return result->boards; }
EMSCRIPTEN_KEEPALIVE int boardlark_result_deals_correct(const WebResult* result) { return result->dealsCorrect; }
EMSCRIPTEN_KEEPALIVE int boardlark_result_deals_faulty(const WebResult* result) { return result->dealsFaulty; }
EMSCRIPTEN_KEEPALIVE const char* boardlark_result_error(const WebResult* result) { return result->error.data(); }
EMSCRIPTEN_KEEPALIVE int boardlark_result_error_size(const WebResult* result) {
    return static_cast<int>(result->error.size());
}
EMSCRIPTEN_KEEPALIVE const char* boardlark_result_output_name(const WebResult* result) {
    return result->outputName.c_str();
}
EMSCRIPTEN_KEEPALIVE void boardlark_free_result(WebResult* result) { delete result; }

// Text the caller frees with boardlark_free_text.
EMSCRIPTEN_KEEPALIVE char* boardlark_kinds() { return strdup(KindsJson().c_str()); }
EMSCRIPTEN_KEEPALIVE char* boardlark_options() { return strdup(OptionsJson().c_str()); }
// The lines every front end ends a run with; the first takes over the input name.
EMSCRIPTEN_KEEPALIVE char* boardlark_cancelled_line(std::string* inputName) {
    return strdup(RunCancelledLine(Taken(inputName)).c_str());
}
EMSCRIPTEN_KEEPALIVE char* boardlark_several_runs_line(int converted, int given, int boardsWritten) {
    return strdup(SeveralRunsLine(converted, given, boardsWritten).c_str());
}
// The proposed output name for the kind (its command name or number, in any
// case, as a request gives it; the text kind's name for one there is not);
// takes over the two texts.
EMSCRIPTEN_KEEPALIVE char* boardlark_output_name(std::string* inputName, std::string* kind) {
    return strdup(ProposeOutputName(Taken(inputName), KindOfWord(Taken(kind))).c_str());
}
EMSCRIPTEN_KEEPALIVE void boardlark_free_text(char* text) { free(text); }
// The IMPs of the difference of two North-South scores of one deal (the
// first room's less the second's), for the Boards view's swings.
EMSCRIPTEN_KEEPALIVE int boardlark_imps(double difference) {
    return ImpsOfDifference(static_cast<std::int64_t>(difference));
}
EMSCRIPTEN_KEEPALIVE int boardlark_has_double_dummy() {
#ifdef BOARDLARK_WITH_DD
    return 1;
#else
    return 0;
#endif
}

// ---- What the page shows, asked of the core (see ShowConversionOutcome).
EMSCRIPTEN_KEEPALIVE const char* boardlark_result_shown_error(const WebResult* result) {
    return result->shownError.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* boardlark_result_line(const WebResult* result) { return result->line.c_str(); }
EMSCRIPTEN_KEEPALIVE int boardlark_result_output_is_utf8(const WebResult* result) {
    return result->outputCheck.AllUtf8() ? 1 : 0;
}
// Text the caller frees with boardlark_free_text.
EMSCRIPTEN_KEEPALIVE char* boardlark_seats() { return strdup(SeatsJson().c_str()); }
// Takes over the two texts; the message is shown as ShownMessage shows it.
EMSCRIPTEN_KEEPALIVE char* boardlark_failure_line(std::string* inputName, std::string* message) {
    return strdup(FailureLine(Taken(inputName), Taken(message)).c_str());
}
EMSCRIPTEN_KEEPALIVE char* boardlark_several_checks_line(int checked, int given, int withFaultyDeals, int failed) {
    return strdup(SeveralChecksLine(checked, given, withFaultyDeals, failed).c_str());
}

}  // extern "C"

// ---- The Boards view's boards. The view's worker has the core read the
// input once into a shelf (see run/board_shelf.h): the facts of its boards
// come in batches while it reads, and each board it draws is written again on
// request, alone, as the JSON kind writes it in a whole document.

// Hands the worker a batch of boards' facts: a JSON array, whose bytes are
// the worker's to read before the call returns.
EM_JS(void, boardlark_hand_on_board_facts, (const char* data, int size), {
    if (Module.onBoardFacts) Module.onBoardFacts(data, size);
});

namespace {

std::unique_ptr<boardlark::BoardShelf> keptShelf;

boardlark::RunOptions ShelfOptions(bool withAnalysis) {
    boardlark::RunOptions options;
    options.outputKind = boardlark::OutputKind::kJson;
    options.doubleDummy = withAnalysis;
    options.observer.reportProgress = ReportProgress;
    return options;
}

}  // namespace

extern "C" {

// Reads the boards of the input into the shelf, in place of those kept
// before; takes over the two texts. fromFile: the first text is the path of a
// file (a file the worker mounted), else it is the lin itself. The result
// counts the boards; a failure gives the message a conversion would give,
// with the boards read before it kept.
EMSCRIPTEN_KEEPALIVE WebResult* boardlark_read_boards(std::string* lin, std::string* name, int fromFile) {
    auto* result = new WebResult;
    std::string text = Taken(lin);
    const std::string inputName = Taken(name);
    keptShelf = std::make_unique<boardlark::BoardShelf>();
    try {
        const boardlark::RunInput input = fromFile ? boardlark::RunInput::FromFile(std::move(text))
                                                   : boardlark::RunInput::FromText(inputName, std::move(text));
        keptShelf->Read(input, ShelfOptions(false), [](std::string_view batch) {
            boardlark_hand_on_board_facts(batch.data(), static_cast<int>(batch.size()));
        });
        result->ok = true;
    } catch (const boardlark::BoardlarkError& error) {
        result->error = error.message();
        result->summary = boardlark::RunFailureLine(inputName, error.message());
    }
    result->boards = keptShelf->Count();
    ShowConversionOutcome(*result);
    return result;
}

// The event of the boards kept, as the JSON kind's document without boards;
// empty when none was read. Freed with boardlark_free_text.
EMSCRIPTEN_KEEPALIVE char* boardlark_boards_event() {
    return strdup(keptShelf ? keptShelf->EventJson().c_str() : "");
}

// One board kept (from 0) as the JSON kind writes it, with its analysis when
// asked for and the build has it; null for a board not kept or a failure.
// Freed with boardlark_free_text.
EMSCRIPTEN_KEEPALIVE char* boardlark_board_json(int index, int withAnalysis) {
    if (!keptShelf || index < 0 || index >= keptShelf->Count()) return nullptr;
    try {
        boardlark::RunOptions options = ShelfOptions(withAnalysis != 0 && boardlark_has_double_dummy() == 1);
        options.observer.reportProgress = nullptr;
        return strdup(keptShelf->BoardJson(index, options).c_str());
    } catch (const boardlark::BoardlarkError&) {
        return nullptr;
    }
}

}  // extern "C"
