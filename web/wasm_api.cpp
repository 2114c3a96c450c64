// The page's way into the conversion core: plain C functions over bytes in
// the module's memory. Everything the page knows of the core's own types
// goes through this file, so that a change in the core is met here alone.
//
// A run here does what `boardlark convert -o FILE` does to FILE, with the
// file kept in memory: the input is checked whole before anything is
// written, a failure part-way keeps what was written before it, and the text
// kind's play is merged in only when the run succeeds.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversion_run.h"
#include "base/errors.h"
#include "base/line_source.h"
#include "base/text_io.h"
#include "lin/prepass.h"
#include "link/link_decoder.h"
#include "verify/deal_verifier.h"
#include "writers/output_kinds.h"
#include "writers/run_options.h"
#include "writers/text_play_merge.h"

// Tells the page what share of the input has been read; the worker passes it on.
EM_JS(void, boardlark_report_progress, (double share), {
    if (Module.onProgress) Module.onProgress(share);
});

namespace {

using namespace boardlark;

// What one call hands back to the page; freed by boardlark_free_result.
struct WebResult {
    bool ok = false;
    bool outputWritten = false;  // false when the run stopped before the output was opened
    int boards = 0;
    std::vector<std::string> output;  // the output's text, in blocks
    std::string error;
};

// The output in memory, in blocks of a megabyte: it grows without being copied
// and holds no more room than one block beyond its text, so that a large run
// needs little beyond its input and its output.
class OutputBlocks : public TextSink {
public:
    void Write(std::string_view text) override {
        while (!text.empty()) {
            if (blocks_.empty() || blocks_.back().size() == kBlockSize) {
                blocks_.emplace_back();
                blocks_.back().reserve(kBlockSize);
            }
            std::string& block = blocks_.back();
            const std::size_t taken = std::min(text.size(), kBlockSize - block.size());
            block.append(text.substr(0, taken));
            text.remove_prefix(taken);
        }
    }
    std::vector<std::string>& Blocks() { return blocks_; }

private:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
    std::vector<std::string> blocks_;
};

// A failure that the command line reports before it opens the output file.
bool StopsBeforeOutput(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const FileError&) {
        return true;
    } catch (const LinkWithoutLinError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The whole input is checked first; returns the failure it holds, if any.
std::exception_ptr CheckWholeInput(std::string_view lin) {
    MemoryLineSource input(lin, true);
    try {
        CheckLinInput(input);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

bool MergesTextPlay(const RunOptions& options) { return options.outputKind == kTextFile && options.includePlay; }

// The text kind's play put beside each diagram, as the command line does to
// its output file once the run has succeeded.
std::vector<std::string> MergeTextPlay(std::vector<std::string>& blocks) {
    std::string unmerged;
    for (std::string& block : blocks) {
        unmerged += block;
        std::string().swap(block);
    }
    OutputBlocks merged;
    MemoryLineSource lines(unmerged, false);
    TextPlayMerge merge([&merged](const std::string& line) { merged.Line(line); });
    for (std::string line; lines.Next(line);) merge.MergePlayIntoDiagram(line);
    merge.Finish();
    return std::move(merged.Blocks());
}

void Convert(std::string_view lin, const RunOptions& options, WebResult& result) {
    if (const std::exception_ptr failure = CheckWholeInput(lin)) {
        result.outputWritten = !StopsBeforeOutput(failure);
        std::rethrow_exception(failure);
    }
    result.outputWritten = true;
    OutputBlocks sink;
    try {
        MemoryLineSource input(lin, true);
        result.boards = ConvertLines(input, options, sink);
    } catch (...) {
        result.output = std::move(sink.Blocks());
        throw;
    }
    result.output = MergesTextPlay(options) ? MergeTextPlay(sink.Blocks()) : std::move(sink.Blocks());
    result.ok = true;
}

RunOptions OptionsFor(int kind, int rotation, bool play, bool courier, bool doubleDummy) {
    RunOptions options;
    options.outputKind = kind;
    options.rotation = rotation;
    options.includePlay = play;
    options.courierTag = courier;
    options.doubleDummy = doubleDummy;
    options.wantDisplayLines = false;
    options.reportProgress = [](double share) { boardlark_report_progress(share); };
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

// The kinds as the page shows them: JSON, in the order of the window's choice.
std::string KindsJson() {
    std::string json = "[";
    for (std::size_t i = 0; i < OutputKindCount(); ++i) {
        const OutputKindFacts& facts = FactsOfKind(static_cast<int>(i));
        if (i > 0) json += ",";
        json += "{\"name\":" + JsonString(facts.commandName) + ",\"caption\":" + JsonString(facts.choiceCaption) +
                ",\"play\":" + (facts.offersPlay ? "true" : "false") +
                ",\"courier\":" + (facts.forumPost ? "true" : "false") +
                ",\"dd\":" + (i == kTextFile || i == kPbnFile ? "true" : "false") + "}";
    }
    return json + "]";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE WebResult* boardlark_convert(const char* data, int size, int kind, int rotation, int play,
                                                  int courier, int doubleDummy) {
    auto* result = new WebResult;
    if (!IsOutputKindAvailable(kind)) {
        result->error = "output kind " + std::to_string(kind) + " is not available in this version";
        return result;
    }
    try {
        Convert(std::string_view(data, static_cast<std::size_t>(size)),
                OptionsFor(kind, rotation, play != 0, courier != 0, doubleDummy != 0), *result);
    } catch (const BoardlarkError& error) {
        result->error = error.what();
    }
    return result;
}

// The verifier's report, one line each with a line feed, as `boardlark verify` prints it.
EMSCRIPTEN_KEEPALIVE WebResult* boardlark_verify(const char* data, int size) {
    auto* result = new WebResult;
    try {
        std::string report;
        for (const std::string& line : VerifyDealLines(SplitLines(std::string_view(data, size), true)))
            report += line + "\n";
        result->output.push_back(std::move(report));
        result->ok = true;
    } catch (const BoardlarkError& error) {
        result->error = error.what();
    }
    return result;
}

EMSCRIPTEN_KEEPALIVE int boardlark_result_ok(const WebResult* result) { return result->ok ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int boardlark_result_output_written(const WebResult* result) {
    return result->outputWritten ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int boardlark_result_boards(const WebResult* result) { return result->boards; }
EMSCRIPTEN_KEEPALIVE int boardlark_result_block_count(const WebResult* result) {
    return static_cast<int>(result->output.size());
}
EMSCRIPTEN_KEEPALIVE const char* boardlark_result_block(const WebResult* result, int index) {
    return result->output[index].data();
}
EMSCRIPTEN_KEEPALIVE int boardlark_result_block_size(const WebResult* result, int index) {
    return static_cast<int>(result->output[index].size());
}
EMSCRIPTEN_KEEPALIVE const char* boardlark_result_error(const WebResult* result) { return result->error.c_str(); }
EMSCRIPTEN_KEEPALIVE void boardlark_free_result(WebResult* result) { delete result; }

// Text the caller frees with boardlark_free_text.
EMSCRIPTEN_KEEPALIVE char* boardlark_kinds() { return strdup(KindsJson().c_str()); }
EMSCRIPTEN_KEEPALIVE char* boardlark_output_name(const char* inputName, int kind) {
    return strdup(ProposeOutputName(inputName, kind).c_str());
}
EMSCRIPTEN_KEEPALIVE void boardlark_free_text(char* text) { free(text); }
EMSCRIPTEN_KEEPALIVE int boardlark_has_double_dummy() {
#ifdef BOARDLARK_WITH_DD
    return 1;
#else
    return 0;
#endif
}

}  // extern "C"
