#include "run/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"
#include "base/line_source.h"

namespace boardlark {

namespace {

// Opens the file as a writer would, without changing it, so that a file the
// user may not write keeps failing as it did (a new version would replace it).
void ProbeWritable(const std::string& path) {
    const int fd = ::open(CheckedFileName(path).c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(DescribeErrno(errno), path);
    ::close(fd);
}

int OpenForReading(const std::string& path) {
    const int fd = ::open(CheckedFileName(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(DescribeErrno(errno), path);
    return fd;
}

bool EndsALine(char c) { return c == '\r' || c == '\n'; }

}  // namespace

OutputFile::OutputFile(const std::string& path, bool append, bool mergePlay) : path_(path), append_(append) {
    struct stat status {};
    const bool exists = ::stat(CheckedFileName(path).c_str(), &status) == 0;
    const bool regular = exists && S_ISREG(status.st_mode);
    mergesPlay_ = mergePlay && (!exists || regular);
    if (append && mergesPlay_) {
        earlierText_ = OpenForReading(path);
        ProbeWritable(path);
        replacement_ = std::make_unique<ReplacementFile>(path);
    } else if (append) {
        inPlace_ = std::make_unique<FileSink>(path, FileSink::Mode::Append);
    } else if (regular) {
        ProbeWritable(path);
        try {
            replacement_ = std::make_unique<ReplacementFile>(path);
        } catch (const FileError&) {
            // No new file can be made beside it: written in place, as a new file is.
            inPlace_ = std::make_unique<FileSink>(path, FileSink::Mode::Create);
        }
    } else {
        inPlace_ = std::make_unique<FileSink>(path, FileSink::Mode::Create);
    }
}

OutputFile::~OutputFile() {
    if (earlierText_ >= 0) ::close(earlierText_);
}

TextSink& OutputFile::Sink() { return replacement_ ? replacement_->Sink() : *inPlace_; }

namespace {

// Hands each block of the earlier text, read through the open descriptor, to onBlock.
template <typename OnBlock>
void ReadEarlierText(int fd, const std::string& path, OnBlock onBlock) {
    std::string block(std::size_t{1} << 16, '\0');
    for (;;) {
        const ssize_t got = ReadFileBlock(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(DescribeErrno(errno), path);
        if (got == 0) return;
        onBlock(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
}

}  // namespace

bool OutputFile::CopyEarlierText(TextSink& into) {
    char last = '\n';  // an empty file ends as a line end does
    ReadEarlierText(earlierText_, path_, [&into, &last](std::string_view text) {
        into.Write(text);
        last = text.back();
    });
    return EndsALine(last);
}

void OutputFile::ShowEarlierText(OutputStages& stages) {
    earlierText_ = OpenForReading(path_);
    ReadEarlierText(earlierText_, path_, [&stages](std::string_view text) { stages.ShowOnly(text); });
}

void OutputFile::CarryEarlierText(OutputStages& stages) {
    if (replacement_ && !CopyEarlierText(stages.AfterMerge())) {
        // The parting line end completes a last line that has none: it belongs
        // to the earlier text then, and is not merged.
        earlierTextCarried_ = true;
        stages.AfterMerge().EndLine();
        return;
    }
    if (!replacement_ && stages.ShowsLines()) ShowEarlierText(stages);
    earlierTextCarried_ = true;
    stages.EndLine();
}

OutputFate OutputFile::Commit() {
    if (replacement_) replacement_->Commit();
    else inPlace_->Close();
    return append_ ? OutputFate::kAdded : OutputFate::kWritten;
}

OutputFate OutputFile::CommitUnlessEmpty() {
    // The new version beside an existing file is dropped as after a failure.
    if (!append_ && replacement_) return OutputFate::kLeftAsItWas;
    return Commit();
}

OutputFate OutputFile::EndAfterFailure() {
    if (!replacement_) return append_ ? OutputFate::kAdded : OutputFate::kWritten;
    if (!append_ || !earlierTextCarried_ || replacement_->WriteFailed()) return OutputFate::kLeftAsItWas;
    try {
        replacement_->Commit();
        return OutputFate::kAdded;
    } catch (const BoardlarkError&) {
        return OutputFate::kLeftAsItWas;  // the earlier text stays as it was
    }
}

}  // namespace boardlark
