/*
 * Keeps a nameless temporary file: Fill appends everything read from a descriptor, and CopyTo
 * hands the whole content to a sink. The constructor tries an O_TMPFILE file in the system
 * temporary folder first, then a mkostemp file that is unlinked at once.
 */
#include "base/scratch_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/errors.h"

namespace boardlark {

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// For file systems without unnamed files: a file made and removed at once.
int OpenRemovedFile(const std::string& folder) {
    std::string pattern = (std::filesystem::path(folder) / "boardlark-XXXXXX").string();
    // mkostemp fills in the XXXXXX of pattern in place, so pattern then holds the real name that
    // is unlinked. The open descriptor keeps the file alive.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw FileError(DescribeErrno(errno), pattern);
    ::unlink(pattern.c_str());
    return fd;
}

void WriteAll(int fd, const char* data, std::size_t size, const std::string& name) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        // A write interrupted by a signal is retried. A short write moves data on and loops for
        // the rest.
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throw FileError(DescribeErrno(errno), name);
        data += put;
        size -= static_cast<std::size_t>(put);
    }
}

}  // namespace

ScratchFile::ScratchFile() {
    const std::string folder = std::filesystem::temp_directory_path().string();
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0) fd_ = OpenRemovedFile(folder);
}

ScratchFile::~ScratchFile() { ::close(fd_); }

void ScratchFile::Fill(int from, const std::string& name) {
    std::string block(kBlockSize, '\0');
    for (;;) {
        const ssize_t got = ::read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(DescribeErrno(errno), name);
        if (got == 0) return;
        WriteAll(fd_, block.data(), static_cast<std::size_t>(got), name);
    }
}

void ScratchFile::CopyTo(TextSink& sink) const {
    std::string block(kBlockSize, '\0');
    for (off_t offset = 0;;) {
        // pread leaves the descriptor's offset where Fill left it, so each copy starts at zero.
        const ssize_t got = ::pread(fd_, block.data(), block.size(), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(DescribeErrno(errno), "a temporary file");
        if (got == 0) return;
        sink.Write(std::string_view(block.data(), static_cast<std::size_t>(got)));
        offset += got;
    }
}

}  // namespace boardlark
