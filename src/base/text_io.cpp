#include "base/text_io.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/errors.h"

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
        default: return std::string("I/O error (") + std::strerror(errorNumber) + ")";
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) throw FileError(DescribeErrno(errno), path);
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        content.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    const bool failed = std::ferror(file) != 0;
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
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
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
    ForEachLine(text, [&](std::size_t begin, std::size_t) { starts.push_back(begin); });
    return starts;
}

FileSink::FileSink(const std::string& path, Mode mode) : path_(path) {
    if (mode == Mode::Replace) {
        OpenReplacement();
        return;
    }
    if (mode == Mode::Append) {
        // Appending needs an existing file, as opening for append does.
        std::FILE* probe = std::fopen(path.c_str(), "rb");
        if (probe == nullptr) throw FileError(DescribeErrno(errno), path);
        std::fclose(probe);
    }
    file_ = std::fopen(path.c_str(), mode == Mode::Append ? "ab" : "wb");
    if (file_ == nullptr) {
        // A file being created is not there by nature: missing is its folder.
        const int openErrno = errno;
        throw FileError(openErrno == ENOENT ? "Path not found" : DescribeErrno(openErrno), path);
    }
}

// The replacement lies in the folder of the file itself (a symbolic link is
// followed, so the link stays a link), with the file's permissions. What is no
// plain file (a device such as /dev/null) is written in place.
void FileSink::OpenReplacement() {
    struct stat old;
    const bool exists = stat(path_.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        file_ = std::fopen(path_.c_str(), "wb");
        if (file_ == nullptr) throw FileError(DescribeErrno(errno), path_);
        return;
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path_, error);
    replacementPath_ = (error ? std::filesystem::path(path_) : target).string() + ".boardlark-XXXXXX";
    const int descriptor = mkstemp(replacementPath_.data());
    if (descriptor < 0) {
        const int openErrno = errno;
        replacementPath_.clear();
        throw FileError(DescribeErrno(openErrno), path_);
    }
    if (exists) {
        fchmod(descriptor, old.st_mode & 07777);
        if (fchown(descriptor, old.st_uid, old.st_gid) != 0) {
            // Only root may give the file away; the content matters more.
        }
    }
    file_ = fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        const int openErrno = errno;
        close(descriptor);
        std::remove(replacementPath_.c_str());
        throw FileError(DescribeErrno(openErrno), path_);
    }
}

void FileSink::PutReplacementInPlace() {
    const std::string replacement = std::move(replacementPath_);
    replacementPath_.clear();
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path_, error);
    if (std::rename(replacement.c_str(), (error ? std::filesystem::path(path_) : target).c_str()) != 0) {
        const int renameErrno = errno;
        std::remove(replacement.c_str());
        throw FileError(DescribeErrno(renameErrno), path_);
    }
}

FileSink::~FileSink() {
    if (file_ != nullptr) std::fclose(file_);
    if (!replacementPath_.empty()) std::remove(replacementPath_.c_str());
}

void FileSink::Write(std::string_view text) {
    if (file_ == nullptr) throw FileError("File not open", path_);
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        throw FileError(DescribeErrno(errno), path_);
}

void FileSink::Close() {
    if (file_ == nullptr) return;
    std::FILE* file = file_;
    file_ = nullptr;
    // A replacement must be on the disk before it takes the old file's place.
    const bool flushed = std::fflush(file) == 0 && (replacementPath_.empty() || fsync(fileno(file)) == 0);
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!flushed || !closed) throw FileError(DescribeErrno(flushed ? errno : flushErrno), path_);
    if (!replacementPath_.empty()) PutReplacementInPlace();
}

}  // namespace boardlark
