#pragma once
// One conversion: a lin file in, one output file out.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/input_source.h"
#include "run/run_options.h"
#include "base/errors.h"
#include "base/line_source.h"
#include "base/text_io.h"
#include "writers/output_kinds.h"  // ProposeOutputName

namespace boardlark {

struct ConversionState;

struct RunResult {
    int boardsWritten = 0;                  // boards handed to the writer
    // What the run did to its output file: a run that finds no board leaves
    // an existing file as it was (unless it appends). kUntouched for a sink.
    OutputFate outputFate = OutputFate::kUntouched;
};

// Where the lin of a run comes from: a file, a text already in memory (a link
// given on the command line, the clipboard), or an open file (standard input
// spooled to a file without a name), named for messages.
struct RunInput {
    std::string name;  // the file's path, or what the input is
    bool inMemory = false;
    std::string text;     // the lin, when inMemory
    int descriptor = -1;  // the open file, read from its start; the caller keeps it open and closes it

    static RunInput FromFile(std::string path) { return {std::move(path), false, {}, -1}; }
    static RunInput FromText(std::string name, std::string text) {
        return {std::move(name), true, std::move(text), -1};
    }
    static RunInput FromDescriptor(std::string name, int descriptor) { return {std::move(name), false, {}, descriptor}; }
    // The input the source says, named by its label; standard input is read
    // from the descriptor it was spooled into.
    static RunInput Of(const InputSource& source, int spooledDescriptor = -1);
    bool IsNamedFile() const { return !inMemory && descriptor < 0; }
};

// The folder part of a path, with its trailing separator ("" when there is none).
std::string FolderOf(std::string_view path);

// Runs the conversion; throws BoardlarkError (FileError, InvalidIntegerError)
// on the first failure, leaving the input untouched; once the output file was
// opened, the error tells what the run left in it (SetOutputLeft).
RunResult RunConversion(const std::string& inputName, const std::string& outputName,
                        const RunOptions& options);
// The same for any input; only a named file is compared with the output file
// and has its folder recorded.
RunResult RunConversion(const RunInput& input, const std::string& outputName, const RunOptions& options);

// The same into a sink (standard output staged in a scratch file, memory)
// through the same stages; options.append has no meaning here. A failure
// after the checking pass's own (a file that cannot be read, a link without
// lin, Cancel) tells that the sink holds what was written (kWritten).
RunResult RunConversion(const RunInput& input, TextSink& output, const RunOptions& options);

// The conversion itself: lin lines in (through the pre-pass), output text out.
// Each unit of the input (each record of a hand-history file, each link; see
// InputUnits) is converted from fresh state as if it were a file of its own,
// into the same output, with the spots the writers mark for analysis handed to
// analysis instead of to the solver (the fuzzing of the solver's input looks
// at the deals marked). Returns the number of boards written; the writer's end
// is not written. Throws what the pre-pass, parser and writers throw; output
// written before a failure stays written.
int ConvertLines(LineSource& input, const RunOptions& options, TextSink& output, AnalysisSlots* analysis);

// True when a run of the input would write a board; reads only as far as the
// first board, writes nothing. Throws what the pre-pass throws on the way.
bool HoldsABoard(const RunInput& input);

}  // namespace boardlark
