/*
 * Runs one conversion from a lin file to an output file. It refuses an output that is the input,
 * reads and normalises the whole input, then parses it line by line and hands each finished board
 * to the writer of the chosen output kind, with the double-dummy analysis wrapping the writers.
 * After the output file is closed it is read back into display lines. For plain text with play,
 * the lines this run wrote go through the text play merge and the file is rewritten. It also
 * proposes output names from the input name and tells which kinds exist.
 */
#include "app/conversion_run.h"

#include <filesystem>
#include <system_error>

#include "app/run_analysis.h"
#include "base/errors.h"
#include "base/text_io.h"
#include "lin/conversion_state.h"
#include "lin/prepass.h"
#include "lin/record_parser.h"
#include "writers/deep_finesse_writer.h"
#include "writers/forum_writer.h"
#include "writers/lin_writer.h"
#include "writers/pbn_writer.h"
#include "writers/text_play_merge.h"
#include "writers/text_writer.h"

namespace boardlark {

namespace fs = std::filesystem;

namespace {

// Keeps all but the last count characters, so "game.lin" with 3 gives "game."; a text no longer
// than count gives an empty string rather than wrapping.
std::string DropLast(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, text.size() > count ? text.size() - count : 0));
}

// The input must never be overwritten: the same file reached by another name,
// a link or a relative path counts as the same file.
void RefuseOutputOverInput(const std::string& inputName, const std::string& outputName) {
    std::error_code error;
    bool same = fs::equivalent(inputName, outputName, error);
    // When equivalent fails, for example because the output does not exist yet, the weakly
    // canonical paths are compared instead; if those fail too, same stays false and the run goes
    // on.
    if (error) {
        const fs::path input = fs::weakly_canonical(inputName, error);
        const fs::path output = error ? fs::path() : fs::weakly_canonical(outputName, error);
        same = !error && input == output;
    }
    if (same) throw FileError("The output file is the input file", outputName);
}

// A missing or unreadable file counts as size zero, so an append to a new file treats every line
// as this run's.
std::uintmax_t ExistingSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

// Relies on the forum kinds being numbered one after another from kForumFullHand to
// kForumPartnersEW.
bool IsForumKind(int kind) { return kind >= kForumFullHand && kind <= kForumPartnersEW; }

// Hands the board to the writer of the output kind; false when the kind writes nothing.
bool WriteBoard(ConversionState& state, const RunOptions& options) {
    // Any kind not listed returns false, so its boards are not counted in boardsWritten.
    const int kind = options.outputKind;
    if (kind == kTextFile) WriteTextBoard(state, options);
    else if (kind == kPbnFile) WritePbnBoard(state, options);
    else if (kind == kDeepFinesse) WriteDeepFinesseBoard(state, options);
    else if (IsForumKind(kind)) WriteForumBoard(state, options);
    else if (kind == kLinTourney || kind == kLinTeaching) WriteLinBoard(state, kind);
    else return false;
    return true;
}

// Reads the output back into the display lines. For the plain text with play,
// this run's lines go through the play merge and the file is written again;
// text that the file held before an appending run comes through byte for byte.
std::vector<std::string> ReadBack(const std::string& outputName, std::uintmax_t sizeBeforeRun,
                                  const RunOptions& options) {
    const std::string content = ReadWholeFile(outputName);
    std::vector<std::string> lines = SplitLines(content, false);
    // Other kinds, and text without play, are shown exactly as read, and the file is not
    // rewritten.
    if (options.outputKind != kTextFile || !options.includePlay) return lines;

    // firstNew is the first line starting at or after the old size: with 100 bytes before the run
    // and lines starting at 0, 40, 90 and 101, it is 3.
    const std::vector<std::size_t> starts = LineStarts(content);
    std::size_t firstNew = 0;
    while (firstNew < starts.size() && starts[firstNew] < sizeBeforeRun) ++firstNew;

    // The earlier lines seed the display unchanged, so the merge only touches this run's lines.
    std::vector<std::string> display(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(firstNew));
    TextPlayMerge merge(display);
    for (std::size_t i = firstNew; i < lines.size(); ++i) merge.MergePlayIntoDiagram(lines[i]);

    // Create truncates, so the earlier bytes are written back verbatim from content, keeping their
    // own line ends; only the merged lines go through Line.
    FileSink rewrite(outputName, FileSink::Mode::Create);
    rewrite.Write(std::string_view(content).substr(0, firstNew < starts.size() ? starts[firstNew] : content.size()));
    for (std::size_t i = firstNew; i < display.size(); ++i) rewrite.Line(display[i]);
    rewrite.Close();
    return display;
}

}  // namespace

// "game.lin" gives "game.pbn" or "game_Tourney.lin"; text and every other kind get ".txt".
std::string ProposeOutputName(std::string_view inputName, int outputKind) {
    switch (outputKind) {
        case kPbnFile: return DropLast(inputName, 3) + "pbn";
        case kLinTourney: return DropLast(inputName, 4) + "_Tourney.lin";
        case kLinTeaching: return DropLast(inputName, 4) + "_Teach.lin";
        default: return DropLast(inputName, 3) + "txt";
    }
}

// Either separator counts and is kept: "a/b\c.lin" gives "a/b\".
std::string FolderOf(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

// Relies on the kinds from kTextFile to kLinTeaching being numbered one after another.
bool IsOutputKindAvailable(int outputKind) {
    return outputKind >= kTextFile && outputKind <= kLinTeaching;
}

RunResult RunConversion(const std::string& inputName, const std::string& outputName,
                        const RunOptions& options) {
    // Checked before the output is opened, so a sink in Create mode can never truncate the input
    // first.
    RefuseOutputOverInput(inputName, outputName);
    const std::string input = ReadWholeFile(inputName);
    // Taken before the sink opens, since opening and EndLine add to the file; ReadBack needs the
    // earlier size to tell old text from new.
    const std::uintmax_t sizeBeforeRun = options.append ? ExistingSize(outputName) : 0;

    ConversionState state;  // every run starts from fresh state
    state.NoLevelBefore = true;
    FileSink output(outputName, options.append ? FileSink::Mode::Append : FileSink::Mode::Create);
    // Keeps this run's first line off the last line of the earlier text.
    if (options.append) output.EndLine();
    state.InFile = NormalisedInput(NormaliseLin(SplitLines(input, true)));
    state.OutFile = &output;
    RunAnalysis analysis(options, state);  // double dummy: writers write through it
    ResetForRun(state);

    RunResult result;
    // Any rotation outside 0 to 3 becomes 0, so 5 means no rotation, not 1.
    const int rotation = (options.rotation >= 0 && options.rotation <= 3) ? options.rotation : 0;
    while (!state.InFile.AtEnd()) {
        state.CurrentLine.Assign(state.InFile.ReadLine());
        // Lines that do not complete a record write nothing.
        if (!ParseRecordLine(state, rotation)) continue;
        if (WriteBoard(state, options)) ++result.boardsWritten;
    }
    analysis.Finish();

    // The folder is recorded only when every board was written without throwing.
    if (options.recordInputFolder) options.recordInputFolder(FolderOf(inputName));
    // Closed before ReadBack so every byte written is in the file to be read.
    output.Close();
    result.displayLines = ReadBack(outputName, sizeBeforeRun, options);
    return result;
}

}  // namespace boardlark
