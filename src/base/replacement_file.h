#pragma once
// A new version of a file, written beside it and put in its place in one
// rename: at every moment the file holds either its old text or the whole new
// one. Until it is committed the new version has no name (where the file
// system allows), so a crash leaves nothing behind; a failure removes it.
#include <functional>
#include <memory>
#include <string>

#include "base/text_io.h"

namespace boardlark {

// Test seam: called by every commit once the new version is on the disk, just
// before it replaces the file; an empty function takes it away again.
void SetBeforeReplaceForTesting(std::function<void()> beforeReplace);

class ReplacementFile {
public:
    // Creates the new, empty version in the folder of path (of the file a
    // symbolic link points to), with the permissions of the file. Throws
    // FileError naming path.
    explicit ReplacementFile(const std::string& path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    TextSink& Sink() { return *sink_; }
    // Writes the new version out to the disk and renames it over the file.
    void Commit();
    // True once a write of the new version has failed: what it holds is then
    // no longer what was written to it.
    bool WriteFailed() const { return sink_->WriteFailed(); }

private:
    std::string NameTemporaryFile(int fd);

    std::string path_;        // as given, for messages
    std::string target_;      // the file that is replaced
    std::string folder_;      // its folder, "." when path has none
    std::string tempName_;    // set once the new version has a name
    int fd_ = -1;
    bool anonymous_ = false;  // created without a name
    bool committed_ = false;
    std::unique_ptr<FileSink> sink_;
};

}  // namespace boardlark
