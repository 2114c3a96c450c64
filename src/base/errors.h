#pragma once
// Failures that abandon a conversion run or a verification.
#include <stdexcept>
#include <string>
#include <optional>
#include <string_view>
#include <utility>

namespace boardlark {

// What a conversion run did to its output file, once it had opened it.
enum class OutputFate {
    kUntouched,    // no output file was opened: the run stopped before it
    kWritten,      // the file holds what this run wrote (a new file, or one replaced)
    kAdded,        // what this run wrote follows the file's earlier text
    kLeftAsItWas,  // the file is exactly as it was before the run
    kNotCreated,   // no file is left: the one the run began held no board and is removed
};

// Any failure that ends the current operation. message() is the text shown to
// the user, whole: it may hold any byte of the input, a NUL included, so front
// ends take it with its length. what() is a C string and ends at the first NUL.
class BoardlarkError : public std::runtime_error {
public:
    explicit BoardlarkError(std::string message) : std::runtime_error(message), message_(std::move(message)) {}

    const std::string& message() const noexcept { return message_; }

    // The label of the board the failure concerns, when it concerns one (a
    // value of that board that had to be a number); the message stays as it is.
    const std::string& boardLabel() const noexcept { return boardLabel_; }
    void SetBoardLabel(std::string label) { boardLabel_ = std::move(label); }

    // What a conversion that failed left in its output file, and how many
    // boards it had written there; kUntouched for any other failure.
    OutputFate outputFate() const noexcept { return outputFate_; }
    int boardsWritten() const noexcept { return boardsWritten_; }
    void SetOutputLeft(OutputFate fate, int boardsWritten) {
        outputFate_ = fate;
        boardsWritten_ = boardsWritten;
    }

private:
    std::string message_;
    std::string boardLabel_;
    OutputFate outputFate_ = OutputFate::kUntouched;
    int boardsWritten_ = 0;
};

// The whole text of a failure: message() for the program's own, what() for any other.
std::string MessageOf(const std::exception& error);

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

// A whole number as StrToInt reads it; nothing for any other text.
std::optional<int> ReadWholeNumber(std::string_view text);

// Reads a whole number: an optional sign and one or more decimal digits that fit
// a signed 32-bit integer, nothing else. Throws InvalidIntegerError otherwise.
int StrToInt(std::string_view text);

}  // namespace boardlark
