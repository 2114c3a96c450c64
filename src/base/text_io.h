#pragma once
// Plain-file access for the core: whole-file reads, line splitting and checked
// line output with CR LF ends.
#include <cstdio>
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
    void Repeat(std::string_view unit, int n) {
        for (int i = 0; i < n; ++i) Write(unit);
    }
};

// Collects output in memory (used by tests and by callers that want a string).
class StringSink : public TextSink {
public:
    void Write(std::string_view text) override { text_.append(text); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A file opened for writing: created (or emptied), or opened at its end, or
// replaced: written beside it and put in its place by Close, so that the old
// content stays whole until the new content is all there (a kill or a full
// disk part-way leaves the old file).
class FileSink : public TextSink {
public:
    enum class Mode { Create, Append, Replace };
    FileSink(const std::string& path, Mode mode);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    void Write(std::string_view text) override;
    // Flushes and closes; throws FileError when the data could not be written.
    void Close();

private:
    void OpenReplacement();
    void PutReplacementInPlace();

    std::string path_;
    std::string replacementPath_;  // Replace mode: the file written until Close
    std::FILE* file_ = nullptr;
};

// The message kind for the current errno ("File not found", "Access denied", ...).
std::string DescribeErrno(int errorNumber);

}  // namespace boardlark
