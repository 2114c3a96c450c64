// The PBN games written for the real lin files, read back the way a PBN
// consumer reads them and handed to the double-dummy solver library: every
// deal it is given must be accepted, and every played card must belong to the
// hand whose column the trick row puts it in.
#include <gtest/gtest.h>

#include <dds/dll.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "run/conversion_run.h"
#include "base/errors.h"
#include "base/text_io.h"
#include "../unit/test_support.h"
#include "pbn_values.h"

namespace boardlark {
namespace {

namespace fs = std::filesystem;

// Files whose deals are all empty ('md||'): the implied hand holds all 52
// cards, which no solver accepts. Their games are checked for that shape
// instead of being handed to the solver.
const std::set<std::string> kFilesWithEmptyDeals = {"ab_empty_deal_one.lin", "ab_empty_deals.lin"};

// The solver is slow next to everything else here: it sees the first deals
// of each file and rotation, and one complete play per file.
constexpr int kSolvedDealsPerRotation = 1;

constexpr std::string_view kSuits = "SHDC";
constexpr std::string_view kRanksLowToHigh = "23456789TJQKA";

// Seats 1 West, 2 North, 3 East, 4 South, as in the writers.
int NextSeat(int seat) { return seat == 4 ? 1 : seat + 1; }
int SeatOfLetter(std::string_view letter) {
    if (letter == "W") return 1;
    if (letter == "N") return 2;
    if (letter == "E") return 3;
    if (letter == "S") return 4;
    return 0;
}
// The solver counts hands from North: 0 North, 1 East, 2 South, 3 West.
int SolverHand(int seat) { return (seat + 2) % 4; }

struct PbnGame {
    std::map<std::string, std::string> tags;
    std::vector<std::string> trickRows;
};

using testing::Unescaped;

// Reads the games of a PBN text: tag lines, then the lines after the Play tag
// up to the "*" that ends the game.
std::vector<PbnGame> ReadGames(const std::string& text, std::string& problem) {
    std::vector<PbnGame> games;
    PbnGame game;
    bool inPlay = false;
    for (const std::string& line : SplitLines(text, false)) {
        if (line == "*") {
            games.push_back(std::move(game));
            game = PbnGame();
            inPlay = false;
        } else if (line.size() >= 5 && line.front() == '[' && line.compare(line.size() - 2, 2, "\"]") == 0) {
            const std::size_t space = line.find(" \"");
            if (space == std::string::npos) {
                problem = "tag line without a value: " + line;
                continue;
            }
            const std::string name = line.substr(1, space - 1);
            game.tags[name] = Unescaped(std::string_view(line).substr(space + 2, line.size() - space - 4));
            inPlay = name == "Play";
        } else if (inPlay) {
            game.trickRows.push_back(line);
        }
    }
    return games;
}

// The cards of each displayed seat (index 1 West .. 4 South) in a Deal value.
struct DealCards {
    std::array<std::set<std::string>, 5> cards;
    bool wellFormed = false;  // four hands of thirteen cards, 52 different cards
};

DealCards ReadDeal(const std::string& value) {
    DealCards deal;
    if (value.rfind("S:", 0) != 0) return deal;
    constexpr int kSeatOrder[] = {4, 1, 2, 3};  // S:, then clockwise
    std::size_t handStart = 2;
    int handsRead = 0;
    bool shapeOk = true;
    for (const int seat : kSeatOrder) {
        const std::size_t handEnd = std::min(value.find(' ', handStart), value.size());
        const std::string hand = value.substr(handStart, handEnd - handStart);
        std::size_t suit = 0;
        for (const char c : hand) {
            if (c == '.') {
                ++suit;
            } else if (suit < kSuits.size() && kRanksLowToHigh.find(c) != std::string_view::npos) {
                deal.cards[seat].insert(std::string{kSuits[suit], c});
            } else {
                shapeOk = false;
            }
        }
        shapeOk = shapeOk && suit == 3 && deal.cards[seat].size() == 13;
        ++handsRead;
        if (handEnd >= value.size()) break;
        handStart = handEnd + 1;
    }
    std::set<std::string> all;
    for (const auto& hand : deal.cards) all.insert(hand.begin(), hand.end());
    deal.wellFormed = shapeOk && handsRead == 4 && all.size() == 52;
    return deal;
}

bool IsEmptyDealShape(const DealCards& deal) {
    int voidHands = 0;
    int fullHands = 0;
    for (int seat = 1; seat <= 4; ++seat) {
        voidHands += deal.cards[seat].empty() ? 1 : 0;
        fullHands += deal.cards[seat].size() == 52 ? 1 : 0;
    }
    return voidHands == 3 && fullHands == 1;
}

// A trick row: four columns of a card (or "- ") and a space, clockwise from
// the first seat.
std::optional<std::array<std::string, 4>> RowSlots(const std::string& row) {
    if (row.size() != 12) return std::nullopt;
    std::array<std::string, 4> slots;
    for (std::size_t column = 0; column < 4; ++column) {
        if (row[column * 3 + 2] != ' ') return std::nullopt;
        slots[column] = row.substr(column * 3, 2);
    }
    return slots;
}

std::string SolverMessage(int code) {
    char line[80] = {};
    ErrorMessage(code, line);
    return line;
}

int SolverTrump(const std::string& contract) {
    if (contract.size() < 2) return -1;
    const std::size_t suit = kSuits.find(contract[1]);
    if (suit != std::string_view::npos) return static_cast<int>(suit);  // 0 spades .. 3 clubs
    return contract[1] == 'N' ? 4 : -1;
}

// Who leads each trick follows from the cards: the highest trump, else the
// highest card of the suit led.
int TrickWinner(const std::array<std::string, 5>& cardOfSeat, int leader, int trump) {
    const char trumpLetter = trump >= 0 && trump < 4 ? kSuits[static_cast<std::size_t>(trump)] : '\0';
    int winner = leader;
    for (int seat = NextSeat(leader); seat != leader; seat = NextSeat(seat)) {
        const std::string& best = cardOfSeat[winner];
        const std::string& card = cardOfSeat[seat];
        const bool beatsByTrump = card[0] == trumpLetter && best[0] != trumpLetter;
        const bool beatsInSuit =
            card[0] == best[0] && kRanksLowToHigh.find(card[1]) > kRanksLowToHigh.find(best[1]);
        if (beatsByTrump || beatsInSuit) winner = seat;
    }
    return winner;
}

class PbnAcceptance : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetMaxThreads(0); }

    // Every card shown in a trick row is in the hand of its column's seat.
    void CheckRowsAgainstDeal(const PbnGame& game, const DealCards& deal, const std::string& where) {
        const int firstSeat = SeatOfLetter(game.tags.at("Play"));
        for (const std::string& row : game.trickRows) {
            const auto slots = RowSlots(row);
            ASSERT_TRUE(slots) << where << ": trick row '" << row << "'";
            int seat = firstSeat != 0 ? firstSeat : 1;
            for (const std::string& slot : *slots) {
                if (slot != "- ") {
                    EXPECT_EQ(deal.cards[seat].count(slot), 1u) << where << ": " << slot << " in row '" << row << "'";
                }
                seat = NextSeat(seat);
            }
            ++rowsChecked_;
        }
    }

    // The solver takes the deal as it stands in the Deal tag. Asking only
    // whether North's side can take one trick at no trump keeps the search
    // short; the deal is read and checked in full all the same.
    void SolveDeal(const std::string& dealValue, const std::string& where) {
        dealPBN deal{};
        deal.trump = 4;
        deal.first = 0;
        std::strncpy(deal.remainCards, dealValue.c_str(), sizeof(deal.remainCards) - 1);
        futureTricks result{};
        const int code = SolveBoardPBN(deal, 1, 1, 1, &result, 0);
        ASSERT_EQ(code, RETURN_NO_FAULT) << where << ": " << SolverMessage(code) << " for " << dealValue;
        ++dealsSolved_;
    }

    // Replays a complete play (thirteen full rows, a contract and a leader)
    // in the order a PBN reader derives from the rows: each trick from the
    // seat that won the one before. Returns the solver's trick counts, from
    // declarer's side, before and after each card; nothing when the game is
    // not such a board.
    std::optional<std::vector<int>> AnalysePlay(const PbnGame& game, const std::string& where) {
        if (game.tags.count("Contract") == 0) return std::nullopt;
        const int trump = SolverTrump(game.tags.at("Contract"));
        const int leader = SeatOfLetter(game.tags.at("Play"));
        if (game.trickRows.size() != 13 || trump < 0 || leader == 0) return std::nullopt;
        std::string trace;
        int trickLeader = leader;
        for (const std::string& row : game.trickRows) {
            const auto slots = RowSlots(row);
            if (!slots || std::count(slots->begin(), slots->end(), "- ") != 0) return std::nullopt;
            std::array<std::string, 5> cardOfSeat;
            int seat = leader;
            for (const std::string& slot : *slots) {
                cardOfSeat[seat] = slot;
                seat = NextSeat(seat);
            }
            seat = trickLeader;
            for (int i = 0; i < 4; ++i, seat = NextSeat(seat)) trace += cardOfSeat[seat];
            trickLeader = TrickWinner(cardOfSeat, trickLeader, trump);
        }
        dealPBN deal{};
        deal.trump = trump;
        deal.first = SolverHand(leader);
        std::strncpy(deal.remainCards, game.tags.at("Deal").c_str(), sizeof(deal.remainCards) - 1);
        playTracePBN play{};
        play.number = 52;
        std::strncpy(play.cards, trace.c_str(), sizeof(play.cards) - 1);
        solvedPlay solved{};
        const int code = AnalysePlayPBN(deal, play, &solved, 0);
        EXPECT_EQ(code, RETURN_NO_FAULT) << where << ": " << SolverMessage(code) << " for " << trace;
        ++playsAnalysed_;
        return std::vector<int>(solved.tricks, solved.tricks + std::clamp(solved.number, 0, 53));
    }

    int rowsChecked_ = 0;
    int dealsSolved_ = 0;
    int playsAnalysed_ = 0;
};

std::vector<fs::path> RealFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(testing::CorpusPath("real")))
        if (entry.path().extension() == ".lin") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Under every rotation the games of a file are the same boards turned: the
// first complete play found without rotation is replayed under one other
// rotation as well (a different one from file to file), and the solver must
// value it card by card the same way.
TEST_F(PbnAcceptance, RealFilesUnderEveryRotation) {
    testing::ScratchDir scratch;
    const std::string output = scratch.File("out.pbn");
    int filesConverted = 0;
    int fileIndex = 0;
    for (const fs::path& file : RealFiles()) {
        const int replayRotation = 1 + fileIndex++ % 3;
        const std::string name = file.filename().string();
        const bool emptyDeals = kFilesWithEmptyDeals.count(name) != 0;
        std::optional<std::size_t> replayedGame;
        std::vector<int> replayedTricks;
        for (int rotation = 0; rotation < 4; ++rotation) {
            RunOptions options;
            options.outputKind = OutputKind::kPbnFile;
            options.rotation = rotation;
            RunResult result;
            // A file without boards leaves an output that is there as it was.
            std::filesystem::remove(output);
            try {
                result = RunConversion(file.string(), output, options);
            } catch (const BoardlarkError&) {
                continue;  // a run may end on an unreadable number; nothing to read back
            }
            if (rotation == 0) ++filesConverted;
            std::string problem;
            const std::vector<PbnGame> games = ReadGames(ReadWholeFile(output), problem);
            EXPECT_EQ(problem, "") << name;
            ASSERT_EQ(static_cast<int>(games.size()), result.boardsWritten) << name;

            int dealsSolvedHere = 0;
            for (std::size_t g = 0; g < games.size(); ++g) {
                const PbnGame& game = games[g];
                const std::string where =
                    name + " rotation " + std::to_string(rotation) + " game " + std::to_string(g + 1);
                if (game.tags.count("Deal") == 0 || game.tags.count("Play") == 0) {
                    ADD_FAILURE() << where << ": no Deal or no Play tag";
                    continue;
                }
                const std::string& dealValue = game.tags.at("Deal");
                const DealCards deal = ReadDeal(dealValue);
                CheckRowsAgainstDeal(game, deal, where);
                if (emptyDeals) {
                    EXPECT_TRUE(IsEmptyDealShape(deal)) << where << ": " << dealValue;
                    continue;
                }
                ASSERT_TRUE(deal.wellFormed) << where << ": " << dealValue;
                if (dealsSolvedHere < kSolvedDealsPerRotation) {
                    SolveDeal(dealValue, where);
                    ++dealsSolvedHere;
                }
                if (rotation == 0 && !replayedGame) {
                    if (auto tricks = AnalysePlay(game, where)) {
                        replayedGame = g;
                        replayedTricks = std::move(*tricks);
                    }
                } else if (rotation == replayRotation && replayedGame == g) {
                    const auto tricks = AnalysePlay(game, where);
                    ASSERT_TRUE(tricks) << where << ": no longer a complete play";
                    EXPECT_EQ(*tricks, replayedTricks) << where;
                }
            }
        }
    }
    // Guards against a check that passes because it saw nothing.
    EXPECT_GE(filesConverted, 40);
    EXPECT_GE(rowsChecked_, 1000);
    EXPECT_GE(dealsSolved_, 150);
    EXPECT_GE(playsAnalysed_, 20);
}

}  // namespace
}  // namespace boardlark
