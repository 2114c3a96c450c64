// libFuzzer target: see LinkEntry in fuzz_entries.h.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    boardlark::fuzz::LinkEntry(data, size);
    return 0;
}
