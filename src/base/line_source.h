#pragma once
// Lines read one at a time, as they are needed: a file read in large blocks, or
// a text already in memory. Lines end at CR LF, LF or a lone CR; a last line
// without a line end still counts, and text that ends with a line end has no
// empty line after it (the rules of SplitLines).
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace boardlark {

class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its line end, as a view that holds until the next
    // call; false at the end of the input. Most lines are looked at where they
    // were read, never copied.
    virtual bool NextView(std::string_view& line) = 0;
    // The next line, copied into line; false at the end of the input.
    bool Next(std::string& line) {
        std::string_view view;
        if (!NextView(view)) return false;
        line.assign(view);
        return true;
    }
    // Where the line last returned by Next starts, in bytes from the start of
    // the input (the byte order mark, when dropped, counts).
    std::uint64_t LineStart() const { return lineStart_; }
    // The size of the whole input in bytes (0 when it is not known).
    virtual std::uint64_t TotalBytes() const = 0;
    // The rest of the input as it stands, line ends and all, in pieces of any
    // size (a view that holds until the next call); false at the end. For a
    // reader that looks for a few items across many lines, without cutting
    // every line first.
    virtual bool NextBlock(std::string_view& bytes);
    // When the line NextView last gave is a text the source gathered apart (a
    // line longer than what it reads at once), swaps that text into `into` and
    // returns true: a long line is then used where it stands, never copied
    // again. False, and nothing changed, otherwise.
    virtual bool TakeLastLine(std::string& /*into*/) { return false; }

protected:
    std::uint64_t lineStart_ = 0;

private:
    std::string lineWithEnd_;
};

// A text in memory; the text must outlive the source.
class MemoryLineSource : public LineSource {
public:
    MemoryLineSource(std::string_view text, bool dropByteOrderMark);
    bool NextView(std::string_view& line) override;
    bool NextBlock(std::string_view& bytes) override;
    std::uint64_t TotalBytes() const override { return text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// How a file source reads its blocks: ::read, unless a test puts in its place a
// read that fails part-way through a file, as a failing disk or network share
// does. nullptr puts ::read back.
using FileReadFunction = ssize_t (*)(int fd, void* buffer, std::size_t size);
void SetFileReadForTesting(FileReadFunction read);
// One read of a block by the function in force (::read unless a test set another).
ssize_t ReadFileBlock(int fd, void* buffer, std::size_t size);

// A file read in blocks; throws FileError naming the file when it cannot be
// opened or read.
class FileLineSource : public LineSource {
public:
    FileLineSource(const std::string& path, bool dropByteOrderMark);
    // An open file, read from its start through a duplicate of descriptor (the
    // caller's descriptor stays open); name stands for it in messages.
    FileLineSource(int descriptor, const std::string& name, bool dropByteOrderMark);
    ~FileLineSource() override;
    FileLineSource(const FileLineSource&) = delete;
    FileLineSource& operator=(const FileLineSource&) = delete;
    bool NextView(std::string_view& line) override;
    bool NextBlock(std::string_view& bytes) override;
    bool TakeLastLine(std::string& into) override;
    std::uint64_t TotalBytes() const override { return totalBytes_; }

private:
    bool Refill();  // false at the end of the file
    void Start(bool dropByteOrderMark);

    std::string path_;
    int fd_ = -1;
    std::string block_;
    std::string carried_;  // a line that runs over the end of a block, gathered
    bool lastWasCarried_ = false;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t blockOffset_ = 0;  // file offset of block_[0]
    bool atEnd_ = false;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace boardlark
