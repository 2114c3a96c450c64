#include "fuzz/fuzz_adapters.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "run/conversion_run.h"
#include "base/errors.h"
#include "base/scratch_file.h"
#include "base/text_io.h"
#include "lin/conversion_state.h"
#include "lin/prepass.h"
#include "lin/record_parser.h"
#include "writers/output_kinds.h"
#include "writers/text_play_merge.h"

namespace boardlark::fuzz {

namespace {

namespace fs = std::filesystem;

// A folder of this process's own under TMPDIR (a memory file system is best),
// made on first use and removed when the process ends normally.
class ProcessScratch {
public:
    ProcessScratch() {
        std::string pattern = (fs::temp_directory_path() / "boardlark-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw FileError(DescribeErrno(errno), pattern);
        path_ = pattern;
    }
    ~ProcessScratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

const ProcessScratch& Scratch() {
    static const ProcessScratch scratch;
    return scratch;
}

class CollectedSpots final : public AnalysisSlots {
public:
    void MarkAnalysisSpot(const ShownDeal& deal, AnalysisLayout) override { deals.push_back(deal); }
    std::vector<ShownDeal> deals;
};

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw FileError("Cannot write the fuzz input", path);
}

}  // namespace

namespace {

std::string ConvertInMemory(std::string_view lin, const RunOptions& options) {
    StringSink output;
    RunConversion(RunInput::FromText("the fuzz input", std::string(lin)), output, options);
    return output.Text();
}

std::string ConvertFiles(std::string_view lin, const RunOptions& options, std::string_view earlier) {
    const std::string input = Scratch().File("input.lin");
    const std::string output = Scratch().File("output.txt");
    WriteBytes(input, lin);
    if (options.append) WriteBytes(output, earlier);
    else fs::remove(output);
    RunConversion(input, output, options);
    return ReadWholeFile(output);
}

// As 'boardlark convert - -o -' runs: standard input spooled into a scratch
// file, the output staged in another and copied out once the run ended well.
std::string ConvertStandardStreams(std::string_view lin, const RunOptions& options) {
    ScratchFile spooled;
    {
        FileSink fill(::dup(spooled.Descriptor()), "standard input");
        fill.Write(lin);
        fill.Close();
    }
    ScratchFile staged;
    FileSink sink(::dup(staged.Descriptor()), "standard output");
    RunConversion(RunInput::FromDescriptor("standard input", spooled.Descriptor()), sink, options);
    sink.Close();
    StringSink output;
    staged.CopyTo(output);
    return output.Text();
}

}  // namespace

std::string ConvertLinText(std::string_view lin, const RunOptions& options, Route route, std::string_view earlier) {
    switch (route) {
        case Route::kFiles:
            return ConvertFiles(lin, options, earlier);
        case Route::kStandardStreams:
            return ConvertStandardStreams(lin, options);
        case Route::kMemory:
            break;
    }
    return ConvertInMemory(lin, options);
}

void CancelAnalysisOfMany(RunOptions& options, std::atomic<bool>& cancel, int mostDeals) {
    options.observer.cancelRequested = &cancel;
    // Told the total before the first deal is solved.
    options.observer.reportAnalysisProgress = [&cancel, mostDeals](int, int dealsToAnalyse) {
        if (dealsToAnalyse > mostDeals) cancel = true;
    };
}

std::vector<std::string> MergeTextPlay(const std::vector<std::string>& lines) {
    // The streaming form, as the run uses it: lines handed on once they can no
    // longer change.
    std::string display;
    TextPlayMerge merge([&display](std::string_view done) { display += done; });
    for (const std::string& line : lines) merge.MergePlayIntoDiagram(line);
    merge.Finish();
    return SplitLines(display, false);
}

std::vector<ShownDeal> DealsAtAnalysisSpots(std::string_view lin, const RunOptions& options) {
    // The run itself, with the spots taken here instead of by the solver.
    MemoryLineSource input(lin, true);
    StringSink written;
    CollectedSpots spots;
    ConvertLines(input, options, written, &spots);
    return std::move(spots.deals);
}

}  // namespace boardlark::fuzz
