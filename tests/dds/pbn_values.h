#pragma once
// Reading PBN tag values back, as a PBN reader does.
#include <string>
#include <string_view>

namespace boardlark::testing {

// A tag value with its '\' escapes undone.
inline std::string Unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        text.push_back(value[i]);
    }
    return text;
}

}  // namespace boardlark::testing
