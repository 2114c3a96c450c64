#include "base/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/errors.h"
#include "base/text_io.h"
#include "base/text_search.h"

namespace boardlark {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A block small enough to stay in the processor's nearer cache between the
// read that fills it and the lines cut from it.
constexpr std::size_t kBlockSize = std::size_t{1} << 17;
// The most a text in memory gives as one block.
constexpr std::size_t kMemoryBlockSize = std::size_t{1} << 20;

FileReadFunction fileRead = ::read;

}  // namespace

void SetFileReadForTesting(FileReadFunction read) { fileRead = read != nullptr ? read : ::read; }

ssize_t ReadFileBlock(int fd, void* buffer, std::size_t size) { return fileRead(fd, buffer, size); }

MemoryLineSource::MemoryLineSource(std::string_view text, bool dropByteOrderMark) : text_(text) {
    if (dropByteOrderMark && text_.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        pos_ = kByteOrderMark.size();
}

bool MemoryLineSource::NextView(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    lineStart_ = pos_;
    const std::size_t end = FindLineEnd(text_.data(), pos_, text_.size());
    line = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < text_.size()) {
        const bool crLf = text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
        pos_ += crLf ? 2 : 1;
    }
    return true;
}

FileLineSource::FileLineSource(const std::string& path, bool dropByteOrderMark) : path_(path) {
    fd_ = ::open(CheckedFileName(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw FileError(DescribeErrno(errno), path_);
    Start(dropByteOrderMark);
}

FileLineSource::FileLineSource(int descriptor, const std::string& name, bool dropByteOrderMark) : path_(name) {
    fd_ = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) throw FileError(DescribeErrno(errno), path_);
    if (::lseek(fd_, 0, SEEK_SET) < 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw FileError(DescribeErrno(error), path_);
    }
    Start(dropByteOrderMark);
}

// Learns the size, reads the first block and steps over a byte order mark.
void FileLineSource::Start(bool dropByteOrderMark) {
    struct stat status;
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) totalBytes_ = static_cast<std::uint64_t>(status.st_size);
    // A small file gets a block its own size (and a little over, to see its end
    // in one read): filling a whole large block would cost a small run more
    // than its conversion.
    constexpr std::size_t kSmallestBlock = 4096;
    const std::uint64_t fitting = std::max<std::uint64_t>(totalBytes_ + 1, kSmallestBlock);
    block_.resize(totalBytes_ > 0 && fitting < kBlockSize ? static_cast<std::size_t>(fitting) : kBlockSize);
    Refill();
    // A byte order mark cut by the first block needs the bytes after it too.
    while (!atEnd_ && end_ < kByteOrderMark.size()) {
        const std::size_t kept = end_;
        const ssize_t n = fileRead(fd_, block_.data() + kept, block_.size() - kept);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError(DescribeErrno(errno), path_);
        if (n == 0) atEnd_ = true;
        end_ += static_cast<std::size_t>(n);
    }
    if (dropByteOrderMark && std::string_view(block_.data(), end_).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        pos_ = kByteOrderMark.size();
}

FileLineSource::~FileLineSource() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileLineSource::Refill() {
    blockOffset_ += end_;
    pos_ = 0;
    end_ = 0;
    while (!atEnd_) {
        const ssize_t n = fileRead(fd_, block_.data(), block_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError(DescribeErrno(errno), path_);
        if (n == 0) atEnd_ = true;
        end_ = static_cast<std::size_t>(n);
        return n > 0;
    }
    return false;
}

bool LineSource::NextBlock(std::string_view& bytes) {
    // A source that knows only lines gives one line a piece, its line end put back.
    if (!NextView(bytes)) return false;
    lineWithEnd_.assign(bytes);
    lineWithEnd_ += '\n';
    bytes = lineWithEnd_;
    return true;
}

bool MemoryLineSource::NextBlock(std::string_view& bytes) {
    if (pos_ >= text_.size()) return false;
    lineStart_ = pos_;
    // In pieces, so that a reader of blocks can tell how far it is and stop between them.
    bytes = text_.substr(pos_, kMemoryBlockSize);
    pos_ += bytes.size();
    return true;
}

bool FileLineSource::NextBlock(std::string_view& bytes) {
    if (pos_ >= end_ && !Refill()) return false;
    lineStart_ = blockOffset_ + pos_;
    bytes = std::string_view(block_.data() + pos_, end_ - pos_);
    pos_ = end_;
    return true;
}

bool FileLineSource::TakeLastLine(std::string& into) {
    if (!lastWasCarried_) return false;
    into.swap(carried_);
    lastWasCarried_ = false;
    return true;
}

bool FileLineSource::NextView(std::string_view& line) {
    lastWasCarried_ = false;
    if (pos_ >= end_ && !Refill()) return false;
    lineStart_ = blockOffset_ + pos_;
    std::size_t lineEnd = FindLineEnd(block_.data(), pos_, end_);
    if (lineEnd < end_ && (block_[lineEnd] == '\n' || lineEnd + 1 < end_)) {
        // The line and its whole line end stand in this block: seen where it is.
        line = std::string_view(block_.data() + pos_, lineEnd - pos_);
        pos_ = lineEnd + (block_[lineEnd] == '\r' && block_[lineEnd + 1] == '\n' ? 2 : 1);
        return true;
    }
    // The line, or the LF after its CR, runs into the next block: it is gathered
    // before the block is read over.
    carried_.clear();
    for (;;) {
        carried_.append(block_.data() + pos_, lineEnd - pos_);
        pos_ = lineEnd;
        if (lineEnd < end_) break;
        if (!Refill()) {  // a last line without a line end
            line = carried_;
            lastWasCarried_ = true;
            return true;
        }
        lineEnd = FindLineEnd(block_.data(), pos_, end_);
    }
    const bool cr = block_[pos_] == '\r';
    ++pos_;
    if (cr && (pos_ < end_ || Refill()) && block_[pos_] == '\n') ++pos_;
    line = carried_;
    lastWasCarried_ = true;
    return true;
}

}  // namespace boardlark
