#pragma once
// The output file of a run, opened so that a failure costs nothing the user
// had: a run that does not append writes an existing file's new text beside
// it and renames it over the file only when the run ends well; an appending
// run with the play merge copies the earlier text into such a new version
// (read once, through the stages); any other appending run writes at the end
// of the file. A file that did not exist, or that cannot be replaced (a
// device, a folder the user cannot write to), is written in place; an
// existing file that cannot be replaced is emptied only once the run has
// written more than a little or ends well with a board, so that a run that
// finds no board leaves it as it was.
#include <memory>
#include <string>

#include "base/errors.h"
#include "base/replacement_file.h"
#include "base/text_io.h"
#include "run/output_stages.h"

namespace boardlark {

class OutputFile {
public:
    // mergePlay: the run wants the play merged; MergesPlay says whether it can
    // be (never in a device or a pipe). Throws FileError naming path.
    OutputFile(const std::string& path, bool append, bool mergePlay);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    TextSink& Sink();
    bool MergesPlay() const { return mergesPlay_; }
    // An appending run: the earlier text, where the stages need it, then the
    // empty line that parts it from this run's text.
    void CarryEarlierText(OutputStages& stages);
    // The run ended well: the new text takes its place.
    OutputFate Commit();
    // The run ended well without a board: a file that existed is left as it
    // was, where its new version was written beside it; otherwise as Commit.
    OutputFate CommitUnlessEmpty();
    // The run failed, having written boardsWritten boards: an appending run
    // keeps its earlier text and what it wrote, unless the writing itself
    // failed; a new version of a file that is not appended to is dropped; a
    // file the run created is removed when it holds no board.
    OutputFate EndAfterFailure(int boardsWritten);

private:
    // Copies the earlier text byte for byte; true when it ends with a line end
    // (or is empty).
    bool CopyEarlierText(TextSink& into);

    std::string path_;
    bool append_;
    bool mergesPlay_;
    bool created_ = false;  // no file was there: the run makes it
    int earlierText_ = -1;  // the file as it was, open for reading (append with merge)
    bool earlierTextCarried_ = false;
    std::unique_ptr<ReplacementFile> replacement_;
    // The file written in place (see InPlaceSink).
    class InPlaceSink;
    std::unique_ptr<InPlaceSink> inPlace_;
};

}  // namespace boardlark
