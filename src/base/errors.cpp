/*
 * Builds the messages of the program's own failures and reads signed 32-bit decimal numbers;
 * StrToInt throws where ReadWholeNumber gives nothing.
 */
#include "base/errors.h"

#include <cstdint>

namespace boardlark {

InvalidIntegerError::InvalidIntegerError(std::string_view text)
    : BoardlarkError("'" + std::string(text) + "' is not a valid integer value") {}

FileError::FileError(std::string_view kind, std::string_view path)
    : BoardlarkError(std::string(kind) + ": " + std::string(path)) {}

std::string MessageOf(const std::exception& error) {
    // The program's own errors give message(), which keeps any bytes after a NUL that what() would
    // cut off.
    if (const auto* own = dynamic_cast<const BoardlarkError*>(&error)) return own->message();
    return error.what();
}

std::optional<int> ReadWholeNumber(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Empty text, or a lone sign, has no digits and is refused.
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping at 2147483648 keeps value well inside int64_t and lets "-2147483648" through;
        // "2147483648" itself is refused once the sign is applied.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

int StrToInt(std::string_view text) {
    const std::optional<int> value = ReadWholeNumber(text);
    if (!value) throw InvalidIntegerError(text);
    return *value;
}

}  // namespace boardlark
