/*
 * Reads whole files, splits text into lines, and writes output through a buffered file sink built
 * on POSIX descriptors. Every failure becomes a FileError whose message comes from DescribeErrno,
 * and each path goes through CheckedFileName before a system call. ForEachLine is the one line
 * scanner behind SplitLines and LineStarts, so both agree on where lines begin. FileSink gathers
 * Write calls in its buffer and sends them through WriteOut from Flush, Sync, Close or the
 * destructor. After Close the descriptor is -1, and further writes throw.
 */
#include "base/text_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/errors.h"
#include "base/text_copy.h"

namespace boardlark {

std::string DescribeErrno(int errorNumber) {
    switch (errorNumber) {
        case ENOENT: return "File not found";
        case EACCES:
        case EPERM: return "Access denied";
        case EISDIR: return "Is a folder, not a file";
        case ENOTDIR: return "Path not found";
        case ENOSPC: return "Disk full";
        case EROFS: return "Read-only file system";
        case EMFILE:
        case ENFILE: return "Too many open files";
        case ENAMETOOLONG: return "File name too long";
        // Any other errno keeps the library's own text, so an unexpected failure still names its
        // cause.
        default: return std::string("I/O error (") + std::strerror(errorNumber) + ")";
    }
}

const std::string& CheckedFileName(const std::string& path) {
    // A name with an embedded NUL would be cut short by c_str(). Otherwise the same reference
    // comes back, so callers can take c_str() from it directly.
    if (path.find('\0') != std::string::npos) throw FileError("Invalid file name", path);
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(CheckedFileName(path).c_str(), "rb");
    if (file == nullptr) throw FileError(DescribeErrno(errno), path);
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        content.append(buffer, n);
        // A short block means end of file or a read error, and ferror below tells them apart. With
        // the 65536-byte buffer, a 70000-byte file takes two reads, and the second returns 4464
        // bytes.
        if (n < sizeof buffer) break;
    }
    const bool failed = std::ferror(file) != 0;
    // errno is saved before fclose, which may overwrite it.
    const int readErrno = errno;
    std::fclose(file);
    if (failed) throw FileError(DescribeErrno(readErrno), path);
    return content;
}

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            onLine(start, i);
            // CR LF is one line end, but LF CR is two: "a\r\nb\n\rc" gives a, b, an empty line and
            // c.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // A last line without an end still reaches onLine. Text ending in a line end adds nothing
    // more.
    if (start < text.size()) onLine(start, text.size());
}
}  // namespace

std::vector<std::string> SplitLines(std::string_view text, bool dropByteOrderMark) {
    if (dropByteOrderMark && text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::size_t begin, std::size_t end) {
        lines.emplace_back(text.substr(begin, end - begin));
    });
    return lines;
}

std::vector<std::size_t> LineStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    // No byte order mark is dropped here, so offsets count from the first byte of the text as
    // given.
    ForEachLine(text, [&](std::size_t begin, std::size_t) { starts.push_back(begin); });
    return starts;
}

namespace {
// Padding is mostly runs of single spaces: written a run at a time.
constexpr std::string_view kSpaces = "                                                                ";
}  // namespace

void TextSink::Repeat(std::string_view unit, int n) {
    if (unit == " ") {
        // substr clamps a count past kSpaces to its whole run. Each pass therefore writes at most
        // kSpaces.size() spaces, and n falls by that much until none are left; n <= 0 writes
        // nothing.
        for (; n > 0; n -= static_cast<int>(kSpaces.size())) Write(kSpaces.substr(0, static_cast<std::size_t>(n)));
        return;
    }
    for (int i = 0; i < n; ++i) Write(unit);
}

namespace {
constexpr std::size_t kSinkBufferSize = std::size_t{1} << 20;
}  // namespace

FileSink::FileSink(const std::string& path, Mode mode) : path_(path) {
    if (mode == Mode::Append) {
        // Appending needs an existing file that can be read, as opening for append does.
        const int probe = ::open(CheckedFileName(path).c_str(), O_RDONLY | O_CLOEXEC);
        if (probe < 0) throw FileError(DescribeErrno(errno), path);
        ::close(probe);
    }
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    // Mode 0666 is further narrowed by the process umask. O_CLOEXEC keeps the descriptor out of
    // child processes.
    fd_ = ::open(CheckedFileName(path).c_str(), flags, 0666);
    if (fd_ < 0) {
        // A file being created is not there by nature: what is missing is its folder.
        const int openErrno = errno;
        throw FileError(mode == Mode::Create && openErrno == ENOENT ? "Path not found" : DescribeErrno(openErrno),
                        path);
    }
    buffer_.reset(new char[kSinkBufferSize]);
}

// The descriptor belongs to the sink from here on: Close or the destructor closes it.
FileSink::FileSink(int fd, const std::string& path) : path_(path), fd_(fd), buffer_(new char[kSinkBufferSize]) {}

FileSink::~FileSink() {
    if (fd_ < 0) return;
    try {
        // Whatever is still buffered goes out before the descriptor is closed.
        Flush();
    } catch (const BoardlarkError&) {
        // Already unwinding from the failure that matters, or closing quietly.
    }
    ::close(fd_);
}

void FileSink::WriteOut(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        // A write interrupted by a signal before it wrote anything is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            writeFailed_ = true;
            throw FileError(DescribeErrno(errno), path_);
        }
        // A partial write moves past what went out, and the loop sends the rest.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void FileSink::Write(std::string_view text) {
    const std::size_t size = text.size();
    // A closed sink (fd_ < 0) falls through even when the text fits, so that WriteBeyondRoom can
    // throw.
    if (size <= kSinkBufferSize - used_ && fd_ >= 0) {
        char* const to = buffer_.get() + used_;
        CopyText(to, text.data(), size);
        used_ += size;
        return;
    }
    WriteBeyondRoom(text);
}

void FileSink::WriteBeyondRoom(std::string_view text) {
    if (fd_ < 0) throw FileError("File not open", path_);
    Flush();
    // Text as large as the whole buffer goes straight out after the flush, without passing through
    // the buffer.
    if (text.size() >= kSinkBufferSize) {
        WriteOut(text.data(), text.size());
    } else {
        std::memcpy(buffer_.get(), text.data(), text.size());
        used_ = text.size();
    }
}

void FileSink::Flush() {
    const std::size_t size = used_;
    // used_ is cleared before writing. If WriteOut throws, a later Flush (as in the destructor)
    // does not send the same bytes again.
    used_ = 0;
    WriteOut(buffer_.get(), size);
}

void FileSink::Sync() {
    Flush();
    // Flush only hands the buffer to the kernel; fsync forces what the kernel holds for fd_ onto
    // the disk.
    if (::fsync(fd_) != 0) throw FileError(DescribeErrno(errno), path_);
}

void FileSink::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    try {
        Flush();
    } catch (const BoardlarkError&) {
        // The sink is marked closed before rethrowing, so the destructor neither flushes nor
        // closes the descriptor a second time.
        fd_ = -1;
        ::close(fd);
        throw;
    }
    fd_ = -1;
    // close can report a write error that the system deferred, so its result is checked as well.
    if (::close(fd) != 0) throw FileError(DescribeErrno(errno), path_);
}

void CopyFileBytes(const std::string& path, std::uintmax_t byteCount, TextSink& sink) {
    const int fd = ::open(CheckedFileName(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(DescribeErrno(errno), path);
    const std::unique_ptr<char[]> block(new char[kSinkBufferSize]);  // filled by read before any use
    try {
        while (byteCount > 0) {
            // Each read asks for one buffer's worth at most, and never more than the bytes still
            // wanted. With kWholeFile the count stays large, and the loop ends when read returns
            // 0.
            const std::size_t want = byteCount < kSinkBufferSize ? static_cast<std::size_t>(byteCount) : kSinkBufferSize;
            const ssize_t n = ::read(fd, block.get(), want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw FileError(DescribeErrno(errno), path);
            // Reaching end of file before byteCount ends the copy without an error.
            if (n == 0) break;
            sink.Write(std::string_view(block.get(), static_cast<std::size_t>(n)));
            byteCount -= static_cast<std::uintmax_t>(n);
        }
    } catch (...) {
        ::close(fd);
        // On any failure, including one thrown by the sink, the descriptor is closed and the error
        // passes on.
        throw;
    }
    ::close(fd);
}

}  // namespace boardlark
