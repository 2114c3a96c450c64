#include "run/board_shelf.h"

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>

#include "base/errors.h"
#include "base/line_source.h"
#include "base/text_io.h"
#include "base/text_search.h"
#include "lin/board_reading.h"
#include "lin/conversion_state.h"
#include "lin/input_units.h"
#include "lin/prepass.h"
#include "lin/record_parser.h"
#include "rules/contract.h"
#include "run/run_analysis.h"
#include "writers/kind_writer.h"
#include "writers/json_text.h"
#include "writers/output_kinds.h"

namespace boardlark {

namespace {

constexpr int kNoLine = -1;
// The items of a header line, as the record parser looks for them.
constexpr std::array<ItemKey, 3> kHeaderItems{{{'v', 'g'}, {'r', 's'}, {'p', 'n'}}};
constexpr std::size_t kBoardsABatch = 2000;
// The checking pass takes this first share of the progress, as in a conversion.
constexpr double kCheckingShare = 0.2;

std::unique_ptr<LineSource> OpenInput(const RunInput& input) {
    if (input.inMemory) return std::make_unique<MemoryLineSource>(input.text, true);
    if (input.descriptor >= 0) return std::make_unique<FileLineSource>(input.descriptor, input.name, true);
    return std::make_unique<FileLineSource>(input.name, true);
}

// Tells the observer how far a pass has come, from `from` to `to` of the
// whole reading, a percent at a time; stops once Cancel is asked for.
class ReadingProgress {
public:
    ReadingProgress(const RunOptions& options, const LineSource& input, double from, double to)
        : observer_(options.observer), input_(input), from_(from), to_(to), last_(from) {}
    void Check() {
        observer_.StopIfCancelled();
        if (!observer_.reportProgress || input_.TotalBytes() == 0) return;
        const double read = static_cast<double>(input_.LineStart()) / static_cast<double>(input_.TotalBytes());
        const double share = from_ + (to_ - from_) * read;
        if (share < last_ + 0.01) return;
        last_ = share;
        observer_.reportProgress(share);
    }

private:
    const RunObserver& observer_;
    const LineSource& input_;
    double from_;
    double to_;
    double last_;
};

RunOptions JsonOptions(const RunOptions& options) {
    RunOptions json = options;
    json.outputKind = OutputKind::kJson;
    return json;
}

// The JSON kind's value for a number written as text: null when there is none.
void NumberOrNull(std::string& out, const std::string& number) { out += number.empty() ? "null" : number; }

template <typename Read>
std::string ReadOrEmpty(Read read, std::string_view entry) {
    try {
        return read(entry);
    } catch (const InvalidIntegerError&) {
        return {};
    }
}

class StringOut {
public:
    explicit StringOut(std::string& text) : text_(text) {}
    void Write(std::string_view text) { text_.append(text); }

private:
    std::string& text_;
};

void TextOrNull(std::string& out, std::string_view text) {
    if (text.empty()) {
        out += "null";
        return;
    }
    StringOut sink(out);
    WriteJsonString(sink, text);
}

void Text(std::string& out, std::string_view text) {
    StringOut sink(out);
    WriteJsonString(sink, text);
}

// The result as the JSON kind gives it: passed out, declarer, contract,
// tricks and North-South score.
void AppendResultFacts(std::string& out, const ConversionState& state) {
    const std::string entry = state.CurrentResult();
    if (entry.empty()) {
        out += "null";
        return;
    }
    const bool passedOut = entry == "P" || entry == "p";
    out += passedOut ? "[true," : "[false,";
    TextOrNull(out, passedOut ? std::string() : RotatedDeclarer(entry, state.Turn));
    out += ',';
    TextOrNull(out, passedOut ? std::string() : ContractText(entry));
    out += ',';
    NumberOrNull(out, passedOut ? std::string() : ReadOrEmpty(TricksTaken, entry));
    out += ',';
    NumberOrNull(out, ReadOrEmpty([&state](std::string_view text) { return DuplicateScore(text, state.Vulnerability, state.Turn); },
                                  entry));
    out += ']';
}

// The card that opens the play, as the JSON kind's first trick gives it; empty when there is no play.
std::string_view OpeningLead(const ConversionState& state, BoardCard& card) {
    const std::string_view line = state.CurrentLine.Whole();
    CardReader cards(line, AuctionEndOf(line, std::min(state.BoardTextStart, line.size())));
    return cards.Next(card) ? card.Text() : std::string_view();
}

// One board's facts, as the batches hold them.
void AppendBoardFacts(std::string& out, const ConversionState& state) {
    out += '[';
    Text(out, state.BoardNo);
    out += ',';
    Text(out, state.RoomName);
    out += ',';
    TextOrNull(out, state.Vulnerability);
    for (const int seat : {kNorth, kEast, kSouth, kWest}) {
        out += ',';
        Text(out, state.NameOf(seat));
    }
    out += ',';
    BoardCard card;
    TextOrNull(out, OpeningLead(state, card));
    out += ',';
    AppendResultFacts(out, state);
    out += ']';
}

// What the JSON kind's writer writes for the board as the first of a run:
// the document's opening, a line of its own, then the board's line.
struct WrittenAlone {
    std::string opening;
    std::string board;
};

WrittenAlone WrittenJson(const ConversionState& state, const RunOptions& options) {
    StringSink sink;
    RunAnalysis analysis(options, sink, 1);
    const std::unique_ptr<KindWriter> writer = MakeWriterOfKind(options, analysis.WritersOutput());
    writer->BeginUnit();
    writer->Write(state);
    analysis.EndBoard();
    analysis.Finish();
    const std::string& text = sink.Text();
    const std::size_t openingEnd = std::min(text.find('\n'), text.size());
    return {text.substr(0, openingEnd), text.substr(std::min(openingEnd + 1, text.size()))};
}

}  // namespace

// The lines kept: in blocks of a few megabytes, so that keeping a large
// input never copies what it kept before.
struct BoardShelf::Lines {
    static constexpr std::size_t kBlockSize = std::size_t{8} << 20;
    struct Place {
        std::uint32_t block;
        std::uint32_t offset;
        std::uint32_t size;
    };
    std::vector<std::string> blocks;
    std::deque<Place> places;

    int Keep(std::string_view line) {
        if (blocks.empty() || blocks.back().size() + line.size() > blocks.back().capacity()) {
            blocks.emplace_back();
            blocks.back().reserve(std::max(kBlockSize, line.size()));
        }
        std::string& block = blocks.back();
        places.push_back({static_cast<std::uint32_t>(blocks.size() - 1), static_cast<std::uint32_t>(block.size()),
                          static_cast<std::uint32_t>(line.size())});
        block.append(line);
        return static_cast<int>(places.size() - 1);
    }
    std::string Line(int index) const {
        const Place& place = places[static_cast<std::size_t>(index)];
        return blocks[place.block].substr(place.offset, place.size);
    }
};

// What the state carried into a board's line from the lines before it, kept
// small: a large match has hundreds of thousands of boards. Its label (the
// board item read last, also the one the board count goes by) is kept in the
// shelf's text of labels, the dealer, room name and scoring as numbers of
// words met (a few), the header lines as the number of a set of them.
struct BoardShelf::Board {
    int line = kNoLine;
    int header = 0;
    int boardCount = 0;
    std::uint32_t labelAt = 0;
    std::uint32_t labelSize = 0;
    std::int8_t roomIndex = 0;
    std::int8_t nameRoom = 0;
    std::int8_t seatCursor = 0;
    bool teamsPresent = false;
    bool teamsNamedSinceLastBoard = false;
    std::uint8_t dealer = 0;
    std::uint8_t roomName = 0;
    std::uint8_t scoring = 0;
};

// The texts boards share, each kept once.
struct BoardShelf::Carried {
    std::string labels;
    std::vector<std::string> words;
    std::vector<std::array<int, 3>> headers;

    std::uint8_t WordNumber(const std::string& word) {
        const auto found = std::find(words.begin(), words.end(), word);
        if (found != words.end()) return static_cast<std::uint8_t>(found - words.begin());
        // The words are the record parser's own few (dealers, rooms, scorings).
        if (words.size() > 255) throw std::length_error("too many words");
        words.push_back(word);
        return static_cast<std::uint8_t>(words.size() - 1);
    }
    int HeaderNumber(const std::array<int, 3>& lines) {
        if (headers.empty() || headers.back() != lines) headers.push_back(lines);
        return static_cast<int>(headers.size() - 1);
    }
    void TakeFrom(const ConversionState& state, Board& board) {
        // The label before a board is mostly the one kept last.
        const std::string_view last = std::string_view(labels).substr(lastLabelAt);
        if (last != state.BoardNo || labels.empty()) {
            lastLabelAt = labels.size();
            labels += state.BoardNo;
        }
        board.labelAt = static_cast<std::uint32_t>(lastLabelAt);
        board.labelSize = static_cast<std::uint32_t>(state.BoardNo.size());
        board.boardCount = state.BoardCount;
        board.roomIndex = static_cast<std::int8_t>(state.RoomIndex);
        board.nameRoom = static_cast<std::int8_t>(state.NameRoom);
        board.seatCursor = static_cast<std::int8_t>(state.SeatCursor);
        board.teamsPresent = state.TeamsPresent;
        board.teamsNamedSinceLastBoard = state.TeamsNamedSinceLastBoard;
        board.dealer = WordNumber(state.Dealer);
        board.roomName = WordNumber(state.RoomName);
        board.scoring = WordNumber(state.Scoring);
    }
    // The record parser sets the board item's label and the label it compares
    // the next with together: both are the label kept.
    void GiveTo(const Board& board, ConversionState& state) const {
        state.BoardNo.assign(labels, board.labelAt, board.labelSize);
        state.PrevBoardNo = state.BoardNo;
        state.BoardCount = board.boardCount;
        state.RoomIndex = board.roomIndex;
        state.NameRoom = board.nameRoom;
        state.SeatCursor = board.seatCursor;
        state.TeamsPresent = board.teamsPresent;
        state.TeamsNamedSinceLastBoard = board.teamsNamedSinceLastBoard;
        state.Dealer = words[board.dealer];
        state.RoomName = words[board.roomName];
        state.Scoring = words[board.scoring];
    }

private:
    std::size_t lastLabelAt = 0;
};

// One reading of the input: each unit from fresh state, as a conversion reads it.
class BoardShelf::Reader {
public:
    Reader(BoardShelf& shelf, const RunOptions& options, const FactsBatch& onBatch)
        : shelf_(shelf), options_(options), onBatch_(onBatch) {}

    void ReadUnit(LineSource& unit, ReadingProgress& progress) {
        ConversionState state;
        NormalisedLineSource normalised(unit);
        state.InFile = NormalisedInput([&normalised](std::string& line) { return normalised.Next(line); });
        ResetForRun(state);
        std::array<int, 3> headerLines{kNoLine, kNoLine, kNoLine};
        std::string line;
        while (!state.InFile.AtEnd()) {
            progress.Check();
            state.InFile.ReadLineInto(line);
            state.CurrentLine.Swap(line);
            if (line.capacity() > kLongestLineKept) std::string().swap(line);
            const std::string_view text = state.CurrentLine.Whole();
            int kept = KeepHeaderLine(text, headerLines);
            Board board;
            shelf_.carried_->TakeFrom(state, board);
            if (!ParseRecordLine(state, 0)) continue;
            board.line = kept != kNoLine ? kept : shelf_.lines_->Keep(text);
            board.header = shelf_.carried_->HeaderNumber(headerLines);
            TakeBoard(state, board);
        }
    }

    void Finish() {
        if (batchBoards_ > 0) SendBatch();
    }

private:
    static constexpr std::size_t kLongestLineKept = std::size_t{1} << 20;

    // A line that holds an event, results or names item is kept as the one
    // that last gave it; the line's place, or kNoLine for any other line.
    int KeepHeaderLine(std::string_view text, std::array<int, 3>& headerLines) {
        if (!HoldsAnyItemKey(text, kHeaderItems)) return kNoLine;
        const std::array<std::size_t, 3> found = FindItemKeys<3>(text, kHeaderItems);
        int kept = kNoLine;
        for (std::size_t item = 0; item < found.size(); ++item) {
            if (found[item] == std::string_view::npos) continue;
            if (kept == kNoLine) kept = shelf_.lines_->Keep(text);
            headerLines[item] = kept;
        }
        return kept;
    }

    void TakeBoard(ConversionState& state, const Board& board) {
        if (shelf_.boards_.empty()) OpenDocument(state);
        batch_ += batchBoards_ == 0 ? '[' : ',';
        try {
            AppendBoardFacts(batch_, state);
        } catch (InvalidIntegerError& error) {
            error.SetBoardLabel(state.BoardNo);
            throw;
        }
        shelf_.boards_.push_back(board);
        if (++batchBoards_ == kBoardsABatch) SendBatch();
    }

    // The document's opening, written as the first board opens it.
    void OpenDocument(ConversionState& state) {
        RunOptions opening = JsonOptions(options_);
        opening.doubleDummy = false;
        shelf_.eventJson_ = WrittenJson(state, opening).opening + "]}";
    }

    void SendBatch() {
        batch_ += ']';
        onBatch_(batch_);
        batch_.clear();
        batchBoards_ = 0;
    }

    BoardShelf& shelf_;
    const RunOptions& options_;
    const FactsBatch& onBatch_;
    std::string batch_;
    std::size_t batchBoards_ = 0;
};

BoardShelf::BoardShelf() : lines_(std::make_unique<Lines>()), carried_(std::make_unique<Carried>()) {}
BoardShelf::~BoardShelf() = default;

int BoardShelf::Count() const { return static_cast<int>(boards_.size()); }

void BoardShelf::Read(const RunInput& input, const RunOptions& options, const FactsBatch& onBatch) {
    {
        const std::unique_ptr<LineSource> checked = OpenInput(input);
        ReadingProgress progress(options, *checked, 0, kCheckingShare);
        CheckLinInput(*checked, [&progress] { progress.Check(); });
    }
    const std::unique_ptr<LineSource> source = OpenInput(input);
    ReadingProgress progress(options, *source, kCheckingShare, 1);
    Reader reader(*this, options, onBatch);
    InputUnits units(*source);
    try {
        while (units.NextUnit()) reader.ReadUnit(units.Lines(), progress);
    } catch (const BoardlarkError&) {
        reader.Finish();
        throw;
    }
    reader.Finish();
}

// The state a board's unit header gives: its event, results and names
// lines read in their order into a fresh state. A board line reads those
// items again only when it is one of those lines itself, with the same
// values, so the state serves every board of the same header lines: the one
// last made is kept, since the boards drawn together mostly share it.
ConversionState& BoardShelf::HeaderState(const std::array<int, 3>& headerLines) const {
    if (header_ && headerKey_ == headerLines) return *header_;
    header_ = std::make_unique<ConversionState>();
    headerKey_ = headerLines;
    ConversionState& state = *header_;
    ResetForRun(state);
    std::array<int, 3> replayed = headerLines;
    std::sort(replayed.begin(), replayed.end());
    for (std::size_t i = 0; i < replayed.size(); ++i) {
        if (replayed[i] == kNoLine || (i > 0 && replayed[i] == replayed[i - 1])) continue;
        state.CurrentLine.Assign(lines_->Line(replayed[i]));
        ParseRecordLine(state, 0);
    }
    return state;
}

std::string BoardShelf::BoardJson(int index, const RunOptions& options) const {
    const Board& board = boards_.at(static_cast<std::size_t>(index));
    ConversionState& state = HeaderState(carried_->headers[static_cast<std::size_t>(board.header)]);
    carried_->GiveTo(board, state);
    state.CurrentLine.Assign(lines_->Line(board.line));
    ParseRecordLine(state, 0);
    return WrittenJson(state, JsonOptions(options)).board;
}

}  // namespace boardlark
