#include "base/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "base/errors.h"

namespace boardlark {

namespace fs = std::filesystem;

namespace {

// The file behind a symbolic link, so that the link itself stays a link.
std::string ResolveLinks(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target.string();
}

std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name of the form ".boardlark-XXXXXXXX.tmp" that is not taken yet when made.
std::string CandidateName(const std::string& folder) {
    static std::mt19937_64 generator{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = folder + "/.boardlark-";
    for (int i = 0; i < 12; ++i) name += kDigits[generator() % 36];
    return name + ".tmp";
}

constexpr int kNameAttempts = 100;

std::function<void()>& BeforeReplace() {
    static std::function<void()> beforeReplace;
    return beforeReplace;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& path)
    : path_(path), target_(ResolveLinks(CheckedFileName(path))), folder_(FolderPart(target_)) {
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0666;

    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    anonymous_ = fd_ >= 0;
    for (int attempt = 0; fd_ < 0 && attempt < kNameAttempts; ++attempt) {
        // No unnamed files on this file system: a fresh name, created exclusively.
        const std::string candidate = CandidateName(folder_);
        fd_ = ::open(candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) tempName_ = candidate;
        else if (errno != EEXIST) break;
    }
    if (fd_ < 0) throw FileError(DescribeErrno(errno), path_);
    if (exists) {
        ::fchmod(fd_, mode);
        if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
            // Keeping the owner needs privileges; the file is then ours.
        }
    }
    sink_ = std::make_unique<FileSink>(fd_, path_);
}

ReplacementFile::~ReplacementFile() {
    sink_.reset();  // closes the descriptor
    if (!committed_ && !tempName_.empty()) ::unlink(tempName_.c_str());
}

// Gives an unnamed file a fresh name in the folder, so that it can be renamed.
std::string ReplacementFile::NameTemporaryFile(int fd) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string candidate = CandidateName(folder_);
        if (::linkat(fd, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0) return candidate;
        if (errno == EEXIST) continue;
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return candidate;
        if (errno != EEXIST) break;
    }
    throw FileError(DescribeErrno(errno), path_);
}

void SetBeforeReplaceForTesting(std::function<void()> beforeReplace) { BeforeReplace() = std::move(beforeReplace); }

void ReplacementFile::Commit() {
    sink_->Sync();
    if (BeforeReplace()) BeforeReplace()();
    if (anonymous_) tempName_ = NameTemporaryFile(fd_);
    if (::rename(tempName_.c_str(), target_.c_str()) != 0) throw FileError(DescribeErrno(errno), path_);
    committed_ = true;
    sink_->Close();
}

}  // namespace boardlark
