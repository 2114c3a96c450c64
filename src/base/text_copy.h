#pragma once
// Copying the short pieces of text that writers hand over into a buffer.
#include <cstddef>
#include <cstring>

namespace boardlark {

namespace text_copy_detail {
// Two fixed-size copies that overlap in the middle cover any size from the
// width of one to twice that.
template <std::size_t kWidth>
inline void CopyTwoOverlapping(char* to, const char* from, std::size_t size) {
    char head[kWidth];
    char tail[kWidth];
    std::memcpy(head, from, kWidth);
    std::memcpy(tail, from + size - kWidth, kWidth);
    std::memcpy(to, head, kWidth);
    std::memcpy(to + size - kWidth, tail, kWidth);
}
}  // namespace text_copy_detail

// Copies size bytes. Most writes are a few characters, where a call to memcpy
// costs more than the copy itself.
inline void CopyText(char* to, const char* from, std::size_t size) {
    using text_copy_detail::CopyTwoOverlapping;
    if (size > 16)
        std::memcpy(to, from, size);
    else if (size >= 8)
        CopyTwoOverlapping<8>(to, from, size);
    else if (size >= 4)
        CopyTwoOverlapping<4>(to, from, size);
    else if (size >= 2)
        CopyTwoOverlapping<2>(to, from, size);
    else if (size == 1)
        to[0] = from[0];
}

}  // namespace boardlark
