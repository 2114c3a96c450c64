#include "lin/record_parser.h"

#include "base/ascii.h"
#include "base/text_search.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace boardlark {

namespace {

// The value that starts right after the first occurrence of key and runs to the
// next bar (or the end of the line).
std::string_view ValueAfter(std::string_view line, std::size_t keyPos, std::size_t keyLength) {
    std::string_view value = line.substr(keyPos + keyLength);
    return value.substr(0, value.find('|'));
}

// "vg|": event, site, the first board and the two team names. The fields end
// at the bar that closes the value; fields that begin after it are empty.
void ReadEventHeader(ConversionState& state, std::string_view line) {
    const std::size_t at = FindText(line, "vg|");
    if (at == std::string_view::npos) return;
    state.EventName.clear();
    state.SiteName.clear();
    state.VisitTeam.clear();
    state.HomeTeam.clear();
    state.HeaderFirstBoard.clear();
    std::string_view value = ValueAfter(line, at, 3);
    std::string* fieldTargets[] = {&state.EventName, &state.SiteName, nullptr, &state.HeaderFirstBoard, nullptr,
                                   &state.VisitTeam, nullptr, &state.HomeTeam};
    for (std::string* target : fieldTargets) {
        const std::size_t comma = value.find(',');
        const std::string_view field = value.substr(0, comma);
        if (target != nullptr) target->assign(field);
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    if (!state.VisitTeam.empty() || !state.HomeTeam.empty()) {
        state.TeamsPresent = true;
        state.TeamsNamedSinceLastBoard = true;
    }
}

bool IsPassedOutWord(std::string_view entry) {
    if (entry.size() != 4) return false;
    return UpperAscii(entry[0]) == 'P' && UpperAscii(entry[1]) == 'A' && UpperAscii(entry[2]) == 'S' &&
           UpperAscii(entry[3]) == 'S';
}

// "rs|": result entries, open room then closed room of each board in turn.
void ReadResults(ConversionState& state, std::string_view line) {
    if (line.substr(0, 3) != "rs|" && FindText(line, "|rs|") == std::string_view::npos) return;
    state.Results.Clear();
    const std::string_view value = ValueAfter(line, FindText(line, "rs|"), 3);
    state.Results.Reserve(static_cast<std::size_t>(std::count(value.begin(), value.end(), ',')) + 1, value.size());
    std::size_t entryStart = 0;
    auto storeEntry = [&](std::size_t end) {
        std::string_view entry = value.substr(entryStart, end - entryStart);
        state.Results.Add(IsPassedOutWord(entry) ? std::string_view("P") : entry);
    };
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != ',') continue;
        storeEntry(i);
        entryStart = i + 1;
    }
    storeEntry(value.size());
}

// "pn|": South, West, North, East of the open room, then of the closed room.
void ReadPlayerNames(ConversionState& state, std::string_view line) {
    const std::size_t at = FindText(line, "pn|");
    if (at == std::string_view::npos) return;
    for (auto& seatNames : state.PlayerNames)
        for (auto& name : seatNames) name.clear();
    state.SeatCursor = kSouth;
    state.NameRoom = 1;
    for (const char c : ValueAfter(line, at, 3)) {
        if (c == ',') {
            state.SeatCursor = state.SeatCursor == 4 ? 1 : state.SeatCursor + 1;
            if (state.SeatCursor == kSouth) state.NameRoom = 2;
        } else {
            state.PlayerNames[static_cast<std::size_t>(state.SeatCursor)]
                             [static_cast<std::size_t>(state.NameRoom)] += c;
        }
    }
}

void ReadScoring(ConversionState& state, std::string_view line) {
    // "MP Pairs" stands inside "IMP Pairs": one search finds either.
    const std::size_t at = FindText(line, "MP Pairs");
    if (at == std::string_view::npos) return;
    state.Scoring = FindText(line, "IMP Pairs") != std::string_view::npos ? "IMP" : "MP";
}

// "qx|": room letter and board label, at offset `at` of the line's rest (npos
// when the line has none). The open and closed room of one board share a label
// and follow one another, so they share one board count.
void ReadBoardItem(ConversionState& state, std::size_t at) {
    LineCursor& line = state.CurrentLine;
    if (at == std::string_view::npos) return;
    line.Drop(at + 3);
    const char room = UpperAscii(line.Front());
    const bool closed = room == 'C';
    state.RoomIndex = closed ? 2 : 1;
    state.NameRoom = state.RoomIndex;
    state.RoomName = closed ? "Closed" : "Open";
    if (room == 'C' || room == 'O') line.Drop(1);
    const std::string_view rest = line.Rest();
    const std::size_t bar = rest.find('|');
    state.BoardNo.assign(rest.substr(0, bar));
    line.Drop(state.BoardNo.size());
    if (state.BoardNo != state.PrevBoardNo) ++state.BoardCount;
    state.PrevBoardNo = state.BoardNo;
}

// What a character of a deal is, in one byte of a table read per character:
// the rank (1 for the ace .. 13 for the two) in the low four bits, the suit
// (1..4 for S H D C) in the next three, and the top bit for the comma that
// starts the next hand. A deal is read for every board, and a chain of tests
// on suit letters, commas and ranks goes wrong about once a card.
constexpr unsigned kRankBits = 0x0F;
constexpr unsigned kSuitShift = 4;
constexpr unsigned kSuitBits = 0x07;
constexpr unsigned kCommaBit = 0x80;

constexpr std::array<unsigned char, 256> kDealCharacters = [] {
    std::array<unsigned char, 256> table{};
    constexpr std::string_view kRanks = "AKQJT98765432";
    for (std::size_t i = 0; i < kRanks.size(); ++i) table[static_cast<unsigned char>(kRanks[i])] = static_cast<unsigned char>(i + 1);
    constexpr std::string_view kSuits = "SHDC";
    for (std::size_t i = 0; i < kSuits.size(); ++i)
        table[static_cast<unsigned char>(kSuits[i])] = static_cast<unsigned char>((i + 1) << kSuitShift);
    table[static_cast<unsigned char>(',')] = kCommaBit;
    return table;
}();

// The deal: hands in the order South, West, North, East; cards nobody names
// stay with East, so the usual three-hand deal implies the fourth.
void ReadDeal(ConversionState& state) {
    LineCursor& line = state.CurrentLine;
    const std::size_t dealItem = line.Find("|md|");
    if (dealItem == std::string_view::npos) {
        line.DropAll();
    } else {
        line.Drop(dealItem + 4);
    }
    const char digit = line.Front();
    state.DealerDigit = digit >= '1' && digit <= '4' ? digit - '0' : 0;
    if (state.DealerDigit != 0) state.Dealer = state.Turn.DealerWord(state.DealerDigit);
    line.Drop(1);

    state.RepeatedCard.clear();

    // The deal runs to the next bar. The walk keeps its seat, suit and count in
    // locals, and the holder of each card in a local table where 0 is "not
    // named yet": a card named twice is found there, and the later seat keeps it.
    const std::string_view rest = line.Rest();
    const std::size_t dealEnd = std::min(rest.find('|'), rest.size());
    std::array<std::array<int, 14>, 5> holder{};
    int seat = kSouth;
    unsigned suitCursor = 0;
    int cardsNamed = 0;
    std::size_t firstRepeat = 0;  // suit * 14 + rank of the first card named twice
    for (std::size_t i = 0; i < dealEnd; ++i) {
        const unsigned c = kDealCharacters[static_cast<unsigned char>(rest[i])];
        if (const unsigned rank = c & kRankBits; rank != 0) {
            if (suitCursor == 0) continue;
            int& held = holder[suitCursor][rank];
            if (held != 0 && firstRepeat == 0) firstRepeat = suitCursor * 14 + rank;
            held = seat;
            ++cardsNamed;
        } else if (const unsigned suit = (c >> kSuitShift) & kSuitBits; suit != 0) {
            suitCursor = suit;
        } else if ((c & kCommaBit) != 0) {
            suitCursor = 0;
            seat = seat == 4 ? 1 : seat + 1;
        }
    }
    if (firstRepeat != 0) state.RepeatedCard = {kSuitLetters[firstRepeat / 14], kRankLetters[firstRepeat % 14]};
    line.Drop(dealEnd);
    state.CardsNamed = cardsNamed;
    // Cards nobody names stay with East.
    for (std::size_t suit = 0; suit <= 4; ++suit)
        for (std::size_t rank = 0; rank <= 13; ++rank)
            state.CardOwner[suit][rank] = holder[suit][rank] != 0 ? holder[suit][rank] : kEast;

    // Each holding is gathered in a small buffer and assigned once.
    char holdings[5][5][13];
    std::size_t lengths[5][5] = {};
    for (std::size_t suit = 1; suit <= 4; ++suit) {
        for (std::size_t rank = 1; rank <= 13; ++rank) {
            const auto owner = static_cast<std::size_t>(state.CardOwner[suit][rank]);
            holdings[owner][suit][lengths[owner][suit]++] = kRankLetters[rank];
        }
    }
    for (std::size_t seatAt = 0; seatAt <= 4; ++seatAt) {
        for (std::size_t suit = 0; suit <= 4; ++suit) {
            std::string& holding = state.Hands[seatAt][suit];
            holding.clear();
            if (lengths[seatAt][suit] != 0) holding.append(holdings[seatAt][suit], lengths[seatAt][suit]);
        }
    }
}

// The first "|sv" after the deal: its value's first character.
void ReadVulnerability(ConversionState& state) {
    LineCursor& line = state.CurrentLine;
    const std::size_t item = line.Find("|sv");
    if (item == std::string_view::npos) {
        line.DropAll();
    } else {
        line.Drop(item + 1);
        const std::size_t bar = line.Find("|");
        if (bar == std::string_view::npos) line.DropAll();
        else line.Drop(bar + 1);
    }
    state.Vulnerability = state.Turn.VulnerabilityWord(line.Front());
    line.Drop(1);
}

// The recorded seat at each place shown.
void SetRotationMap(ConversionState& state) {
    state.SeatAtNorth = state.Turn.RecordedAt(kNorth);
    state.SeatAtEast = state.Turn.RecordedAt(kEast);
    state.SeatAtSouth = state.Turn.RecordedAt(kSouth);
    state.SeatAtWest = state.Turn.RecordedAt(kWest);
}

}  // namespace

bool ParseRecordLine(ConversionState& state, int rotation) {
    state.Turn = SeatTurn(rotation);
    constexpr auto npos = std::string_view::npos;
    const std::string_view line = state.CurrentLine.Rest();
    // Header items are rare: a board line is looked at once for any of them,
    // and where each item stands is found only in a line that holds one.
    constexpr std::array<ItemKey, 3> kHeaderItems{{{'v', 'g'}, {'r', 's'}, {'p', 'n'}}};
    std::array<std::size_t, 5> found{npos, npos, npos, npos, npos};
    if (HoldsAnyItemKey(line, kHeaderItems)) {
        found = FindItemKeys<5>(line, {{{'q', 'x'}, {'m', 'd'}, kHeaderItems[0], kHeaderItems[1], kHeaderItems[2]}});
    } else {
        const auto [board, deal] = FindItemKeys<2>(line, {{{'q', 'x'}, {'m', 'd'}}});
        found[0] = board;
        found[1] = deal;
    }
    auto [board, deal, event, results, names] = found;
    // Only a board item counts: "qx|" inside a value ("see qx|") is text.
    if (board != npos && board != 0 && line[board - 1] != '|') board = FindItemStart(line, 'q', 'x', board + 1);
    if (event != npos) ReadEventHeader(state, line);
    if (results != npos) ReadResults(state, line);
    if (names != npos) ReadPlayerNames(state, line);
    ReadScoring(state, line);
    const std::size_t start = state.CurrentLine.Position();
    ReadBoardItem(state, board);
    // A deal after what the board item read.
    const std::size_t read = state.CurrentLine.Position() - start;
    if (deal == npos || (deal < read && FindItemKey(line, 'm', 'd', read) == npos)) return false;
    ReadDeal(state);
    ReadVulnerability(state);
    state.BoardTextStart = state.CurrentLine.Position();
    state.FirstBoardOfTeams = state.TeamsNamedSinceLastBoard;
    state.TeamsNamedSinceLastBoard = false;
    SetRotationMap(state);
    return true;
}

}  // namespace boardlark
