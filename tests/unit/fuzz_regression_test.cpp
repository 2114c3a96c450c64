// Every input a fuzz run found a fault with, replayed through the fuzz entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/fuzz_entries.h"
#include "test_support.h"

namespace boardlark {
namespace {

// Feeds each file in the fixtures folder named after the target to the entry, as its raw bytes and
// size.
void ReplayFolder(const std::string& target, void (*entry)(const std::uint8_t*, std::size_t)) {
    const std::filesystem::path folder = std::filesystem::path(BOARDLARK_FIXTURES) / "fuzz" / target;
    int replayed = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = testing::ReadFileBytes(file.path());
        // The trace names the replayed file in any failure the entry reports.
        SCOPED_TRACE(file.path().string());
        entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    // An empty folder fails here, so a target with no replayed inputs cannot pass unnoticed.
    EXPECT_GT(replayed, 0) << folder;
}

TEST(FuzzRegression, ReplaysFoundInputs) {
    ReplayFolder("convert", fuzz::ConvertEntry);
    ReplayFolder("verify", fuzz::VerifyEntry);
    ReplayFolder("play_merge", fuzz::PlayMergeEntry);
    ReplayFolder("single_hand", fuzz::SingleHandEntry);
    ReplayFolder("link", fuzz::LinkEntry);
#ifdef BOARDLARK_FUZZ_DD
    // The double-dummy entry is replayed only when BOARDLARK_FUZZ_DD is defined.
    ReplayFolder("dd_input", fuzz::DoubleDummyInputEntry);
#endif
}

}  // namespace
}  // namespace boardlark
