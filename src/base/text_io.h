#pragma once
// Plain-file access for the core: whole-file reads, line splitting and checked
// line output with CR LF ends.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace boardlark {

inline constexpr std::string_view kLineEnd = "\r\n";

// Reads a whole file as bytes; throws FileError naming the failure.
std::string ReadWholeFile(const std::string& path);

// Splits text into lines: CR LF, LF and a lone CR each end a line. A last line
// without a line end still counts; text that ends with a line end has no empty
// line after it. A UTF-8 byte order mark at the very start is dropped when
// dropByteOrderMark is set.
std::vector<std::string> SplitLines(std::string_view text, bool dropByteOrderMark);

// Where each line of SplitLines (without the byte order mark) starts in the text.
std::vector<std::size_t> LineStarts(std::string_view text);

// Where output text goes. Every write is checked by the implementation.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void Write(std::string_view text) = 0;
    void EndLine() { Write(kLineEnd); }
    void Line(std::string_view text) {
        Write(text);
        EndLine();
    }
    // Writes n copies of unit (none when n <= 0).
    void Repeat(std::string_view unit, int n);
};

// Collects output in memory (used by tests and by callers that want a string).
class StringSink : public TextSink {
public:
    void Write(std::string_view text) override { text_.append(text); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A file opened for writing: created (or emptied), or opened at its end. Text
// is gathered in a large buffer and goes out in few system calls; every write is
// checked and a failure throws FileError naming the file. Destroying a sink that
// was not closed still writes out what it holds (errors are then ignored).
class FileSink : public TextSink {
public:
    enum class Mode { Create, Append };
    FileSink(const std::string& path, Mode mode);
    // Takes over a descriptor already open for writing; path names it in messages.
    FileSink(int fd, const std::string& path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    void Write(std::string_view text) override;
    // Writes out the buffer; throws FileError when the data could not be written.
    void Flush();
    // Writes out the buffer and forces the data onto the disk.
    void Sync();
    // Flushes and closes; throws FileError when the data could not be written.
    void Close();
    // True once a write has failed.
    bool WriteFailed() const { return writeFailed_; }

private:
    void WriteOut(const char* data, std::size_t size);
    // A write that does not fit in the room left, or to a closed sink.
    void WriteBeyondRoom(std::string_view text);

    std::string path_;
    int fd_ = -1;
    // Left uninitialised: a run that writes little would otherwise pay for
    // clearing the whole buffer.
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    bool writeFailed_ = false;
};

inline constexpr std::uintmax_t kWholeFile = UINTMAX_MAX;

// Writes the first byteCount bytes of a file (all of it for kWholeFile) to the
// sink, block by block. Throws FileError for the file.
void CopyFileBytes(const std::string& path, std::uintmax_t byteCount, TextSink& sink);

// The file name, for the system's file calls. Those take it as a C string,
// which would end at a NUL byte and name another file: such a name throws
// FileError ("Invalid file name") instead.
const std::string& CheckedFileName(const std::string& path);

// The message kind for the current errno ("File not found", "Access denied", ...).
std::string DescribeErrno(int errorNumber);

}  // namespace boardlark
