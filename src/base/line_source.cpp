#include "base/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/errors.h"
#include "base/text_io.h"

namespace boardlark {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A block small enough to stay in the processor's nearer cache between the
// read that fills it and the lines cut from it.
constexpr std::size_t kBlockSize = std::size_t{1} << 17;

// Whether any of the eight bytes of word is byte: the classic test for a zero
// byte in word ^ (byte in every lane).
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
bool HasByte(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

// Offset of the first CR or LF in [from, end), or end, by the library's search:
// the CR search stops at the first LF, so LF-only text is not searched to its
// end for every line.
std::size_t FindLineEndInLongText(const char* text, std::size_t from, std::size_t end) {
    const void* lf = std::memchr(text + from, '\n', end - from);
    const std::size_t lfAt = lf == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(lf) - text);
    const void* cr = std::memchr(text + from, '\r', lfAt - from);
    return cr == nullptr ? lfAt : static_cast<std::size_t>(static_cast<const char*>(cr) - text);
}

// Offset of the first CR or LF in [from, end), or end. Most lines are short (a
// few dozen bytes): one pass that tests sixteen (or eight) bytes at a time for
// either ending beats two library searches there; a line past a few hundred
// bytes goes on with the library's wider search.
std::size_t FindLineEnd(const char* text, std::size_t from, std::size_t end) {
    constexpr std::size_t kShortLine = 256;
    std::size_t at = from;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; at + 16 <= end; at += 16) {
        if (at - from >= kShortLine) return FindLineEndInLongText(text, at, end);
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const int endings = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
        if (endings != 0) return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(endings)));
    }
#endif
    for (; at + 8 <= end; at += 8) {
        if (at - from >= kShortLine) return FindLineEndInLongText(text, at, end);
        std::uint64_t word;
        std::memcpy(&word, text + at, 8);
        if (HasByte(word, '\n') || HasByte(word, '\r')) break;
    }
    for (; at < end; ++at)
        if (text[at] == '\n' || text[at] == '\r') return at;
    return end;
}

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

bool FileLineSource::NextView(std::string_view& line) {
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
            return true;
        }
        lineEnd = FindLineEnd(block_.data(), pos_, end_);
    }
    const bool cr = block_[pos_] == '\r';
    ++pos_;
    if (cr && (pos_ < end_ || Refill()) && block_[pos_] == '\n') ++pos_;
    line = carried_;
    return true;
}

}  // namespace boardlark
