/*
 * Implements the line source and the board lookups of the conversion state. NormalisedInput reads
 * one line ahead so that AtEnd can answer before a line is taken, and ReadLineInto swaps that line
 * out. The result lookup prefers the header's results list, found by board number relative to the
 * first board or by the running board count. It falls back to working the result out from the
 * board's own calls and cards. Seat and suit lookups answer a shared empty string for indexes out
 * of range.
 */
#include "lin/conversion_state.h"

#include <memory>
#include <optional>

#include "base/errors.h"
#include "lin/worked_result.h"

namespace boardlark {

namespace {
// Returned by reference for out-of-range lookups, so it lives as long as the program.
const std::string kEmpty;
}

NormalisedInput::NormalisedInput(std::vector<std::string> lines) {
    // Held by shared pointer so that copying the callable copies no lines; each line is moved out
    // once as index advances.
    auto list = std::make_shared<std::vector<std::string>>(std::move(lines));
    next_ = [list, index = std::size_t{0}](std::string& line) mutable {
        if (index >= list->size()) return false;
        line = std::move((*list)[index++]);
        return true;
    };
}

bool NormalisedInput::AtEnd() {
    // Fetches at most one line ahead; repeated calls take no more.
    if (!hasAhead_ && next_) hasAhead_ = next_(ahead_);
    return !hasAhead_;
}

void NormalisedInput::ReadLineInto(std::string& line) {
    // Fills the look-ahead when AtEnd was not called first.
    AtEnd();
    hasAhead_ = false;
    // line gets the new text while ahead_ keeps line's old buffer for the next fetch to reuse.
    line.swap(ahead_);
}

namespace {

// The place of a board in the results list by its number: label - first + 1;
// 0 when either is no whole number or the place is outside the list.
std::size_t ResultPlaceByNumber(std::string_view label, std::string_view firstBoard, const ResultTable& results) {
    const std::optional<int> number = ReadWholeNumber(label);
    const std::optional<int> first = ReadWholeNumber(firstBoard);
    if (!number || !first) return 0;
    // Label "15" with first board "11" gives place 5; long long keeps extreme ints from
    // overflowing.
    const long long place = static_cast<long long>(*number) - *first + 1;
    // A label before the first board or past BoardsHeld gives 0, the no-place answer.
    if (place < 1 || static_cast<unsigned long long>(place) > results.BoardsHeld()) return 0;
    return static_cast<std::size_t>(place);
}

}  // namespace

std::string_view ConversionState::GivenResult() const {
    // Rooms 1 open and 2 closed map to result columns 0 and 1.
    if (RoomIndex < 1 || RoomIndex > 2) return {};
    const auto room = static_cast<std::size_t>(RoomIndex - 1);
    if (const std::size_t place = ResultPlaceByNumber(BoardNo, HeaderFirstBoard, Results); place != 0)
        return Results.Entry(place, room);
    // The third board seen, for example, reads board entry 3 for its room.
    if (BoardCount < 1) return {};
    return Results.Entry(static_cast<std::size_t>(BoardCount), room);
}

std::string ConversionState::CurrentResult() const {
    const std::string_view given = GivenResult();
    if (!given.empty()) return std::string(given);
    const std::string& line = CurrentLine.Whole();
    // A start past the line's end leaves nothing to read.
    if (BoardTextStart > line.size()) return {};
    return WorkOutResult(line, BoardTextStart, DealerDigit).entry;
}

const std::string& ConversionState::NameOf(int seat) const {
    // NameRoom must be 1 or 2; column 0 of PlayerNames is never filled.
    if (seat < 1 || seat > 4 || NameRoom < 1 || NameRoom > 2) return kEmpty;
    return PlayerNames[static_cast<std::size_t>(seat)][static_cast<std::size_t>(NameRoom)];
}

const std::string& ConversionState::HoldingOf(int seat, int suit) const {
    if (seat < 1 || seat > 4 || suit < 1 || suit > 4) return kEmpty;
    return Hands[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)];
}

std::string ConversionState::HandText(int seat, std::string_view separator) const {
    // The separator goes between suits, not after: "AK", "", "Q", "J" with "." give "AK..Q.J".
    std::string hand = HoldingOf(seat, 1);
    for (int suit = 2; suit <= 4; ++suit) {
        hand += separator;
        hand += HoldingOf(seat, suit);
    }
    return hand;
}

// Only these run-wide fields are reset; hands, names and the other board fields are left as they
// are.
void ResetForRun(ConversionState& state) {
    state.Scoring = "IMP";
    state.EventName.clear();
    state.SiteName.clear();
    state.HeaderFirstBoard.clear();
    state.BoardNo.clear();
    state.PrevBoardNo.clear();
    state.RoomName = "Open";
    state.BoardCount = 0;
    state.Results.Clear();
}

}  // namespace boardlark
