#pragma once
// A file of the run's own in the temporary folder, without a name: gone once
// it is closed, whatever ends the program. Standard input is spooled into one
// (so that it can be read twice) and output for standard output is staged in
// one (so that a failed run prints nothing).
#include <string>

#include "base/text_io.h"

namespace boardlark {

class ScratchFile {
public:
    // Throws FileError naming the temporary folder.
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    int Descriptor() const { return fd_; }
    // Copies everything read from the descriptor into the file; name stands for
    // the descriptor in messages.
    void Fill(int from, const std::string& name);
    // Hands the whole file, from its start, to the sink.
    void CopyTo(TextSink& sink) const;

private:
    int fd_ = -1;
};

}  // namespace boardlark
