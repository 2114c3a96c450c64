#pragma once
// Failures that abandon a conversion run or a verification.
#include <stdexcept>
#include <string>
#include <string_view>

namespace boardlark {

// Any failure that ends the current operation; what() is the text shown to the user.
class BoardlarkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that had to be a whole number and was not one.
class InvalidIntegerError : public BoardlarkError {
public:
    explicit InvalidIntegerError(std::string_view text);
};

// A file operation that failed; the message names the kind of failure and the file.
class FileError : public BoardlarkError {
public:
    FileError(std::string_view kind, std::string_view path);
};

// A run stopped at the user's request.
class RunCancelledError : public BoardlarkError {
public:
    RunCancelledError() : BoardlarkError("Cancelled") {}
};

// Reads a whole number: an optional sign and one or more decimal digits that fit
// a signed 32-bit integer, nothing else. Throws InvalidIntegerError otherwise.
int StrToInt(std::string_view text);

}  // namespace boardlark
