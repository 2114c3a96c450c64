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

// A file written in place: opened at once, or, for an existing file that
// cannot be replaced, once the run has written more than a little: until then
// the text is held here and the file stays as it was, so that a run that
// ends without a board (a document kind's empty document included) leaves it so.
class OutputFile::InPlaceSink final : public TextSink {
public:
    InPlaceSink(std::string path, FileSink::Mode mode, bool waitForText) : path_(std::move(path)), mode_(mode) {
        if (!waitForText) Opened();
    }
    void Write(std::string_view text) override {
        if (!file_ && held_.size() + text.size() <= kMostHeld) {
            held_.append(text);
            return;
        }
        Opened().Write(text);
    }
    // True once the file has been opened (and, unless appended to, emptied).
    bool Touched() const { return file_ != nullptr; }
    void Close() { Opened().Close(); }

private:
    static constexpr std::size_t kMostHeld = std::size_t{1} << 16;
    FileSink& Opened() {
        if (file_) return *file_;
        file_ = std::make_unique<FileSink>(path_, mode_);
        file_->Write(held_);
        std::string().swap(held_);
        return *file_;
    }
    std::string path_;
    FileSink::Mode mode_;
    std::string held_;
    std::unique_ptr<FileSink> file_;
};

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
        inPlace_ = std::make_unique<InPlaceSink>(path, FileSink::Mode::Append, false);
    } else if (regular) {
        ProbeWritable(path);
        try {
            replacement_ = std::make_unique<ReplacementFile>(path);
        } catch (const FileError&) {
            // No new file can be made beside it: written in place, as a new
            // file is, once there is something to write.
            inPlace_ = std::make_unique<InPlaceSink>(path, FileSink::Mode::Create, true);
        }
    } else {
        created_ = !exists;
        inPlace_ = std::make_unique<InPlaceSink>(path, FileSink::Mode::Create, false);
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

void OutputFile::CarryEarlierText(OutputStages& stages) {
    if (replacement_ && !CopyEarlierText(stages.AfterMerge())) {
        // The parting line end completes a last line that has none: it belongs
        // to the earlier text then, and is not merged.
        earlierTextCarried_ = true;
        stages.AfterMerge().EndLine();
        return;
    }
    earlierTextCarried_ = true;
    stages.EndLine();
}

OutputFate OutputFile::Commit() {
    if (replacement_) replacement_->Commit();
    else inPlace_->Close();
    return append_ ? OutputFate::kAdded : OutputFate::kWritten;
}

OutputFate OutputFile::CommitUnlessEmpty() {
    // The new version beside an existing file is dropped as after a failure;
    // a file written in place that nothing was written to is as it was.
    if (!append_ && (replacement_ || !inPlace_->Touched())) return OutputFate::kLeftAsItWas;
    return Commit();
}

OutputFate OutputFile::EndAfterFailure(int boardsWritten) {
    if (created_ && boardsWritten == 0) {
        // What the run began holds no board: no empty or half-begun file is left.
        try {
            inPlace_->Close();
        } catch (const BoardlarkError&) {
        }
        ::unlink(CheckedFileName(path_).c_str());
        return OutputFate::kNotCreated;
    }
    if (!replacement_ && !inPlace_->Touched()) return OutputFate::kLeftAsItWas;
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
