/*
 * Reads a result entry by fixed positions: the level at 1, the strain at 2, the declarer letter at
 * 3, then one or two optional 'X' and the outcome ('=', '+n' or '-n'). TricksTaken turns the
 * outcome into a trick count. DuplicateScore passes that count, the level and the turned
 * declarer's vulnerability to MadeScore or DefeatedScore. It then flips the sign for an East-West
 * declarer, so the score is North-South's.
 */
#include "rules/contract.h"

#include "base/ascii.h"

#include <cstdint>

#include "base/errors.h"

namespace boardlark {

namespace {

// Level, strain and declarer letter come first; anything shorter has no result.
constexpr std::size_t kShortestEntry = 4;

// Seats clockwise from North, so that turning the table is a shift in this text.
constexpr std::string_view kClockwise = "NESW";

// Character at 1-based position, '\0' past the end.
char CharAt(std::string_view entry, std::size_t position) {
    // Positions start at 1, and a position past the end reads '\0' instead of going out of range,
    // so "3NS=" gives '=' at 4 and '\0' at 5.
    return position <= entry.size() ? entry[position - 1] : '\0';
}

// The level is a single character; a non-number there goes to StrToInt as it is.
int LevelOf(std::string_view entry) { return StrToInt(entry.substr(0, 1)); }

bool IsRedoubled(std::string_view upperEntry) {
    return CharAt(upperEntry, 4) == 'X' && CharAt(upperEntry, 5) == 'X';
}

// A redoubled entry also has 'X' at position 4, so doubled must exclude it; both checks expect the
// upper-cased entry.
bool IsDoubled(std::string_view upperEntry) {
    return CharAt(upperEntry, 4) == 'X' && !IsRedoubled(upperEntry);
}

// The declarer is the turned letter and the vulnerability is the shown word; any other word, such
// as "None" or an empty one, is not vulnerable.
bool DeclaringSideVulnerable(std::string_view vulnerability, const std::string& declarer) {
    if (vulnerability == "All") return true;
    if (vulnerability == "NS") return declarer == "N" || declarer == "S";
    if (vulnerability == "EW") return declarer == "E" || declarer == "W";
    return false;
}

// Defeated doubled contracts, first undertrick to thirteenth; redoubled is twice this.
constexpr int kDoubledDownNotVulnerable[13] = {-100,  -300,  -500,  -800,  -1100, -1400, -1700,
                                               -2000, -2300, -2600, -2900, -3200, -3500};
constexpr int kDoubledDownVulnerable[13] = {-200,  -500,  -800,  -1100, -1400, -1700, -2000,
                                            -2300, -2600, -2900, -3200, -3500, -3800};

// Undoubled undertricks cost a flat 50 or 100 each; doubled ones come from the tables, e.g. two
// down not vulnerable is -300 and redoubled -600. A count outside 1 to 13 scores 0.
std::int64_t DefeatedScore(std::int64_t undertricks, bool doubled, bool redoubled,
                           bool vulnerable) {
    if (!doubled && !redoubled) return undertricks * (vulnerable ? -100 : -50);
    if (undertricks < 1 || undertricks > 13) return 0;
    const int doubledScore = vulnerable ? kDoubledDownVulnerable[undertricks - 1]
                                        : kDoubledDownNotVulnerable[undertricks - 1];
    return redoubled ? 2 * doubledScore : doubledScore;
}

// Doubled and redoubled overtricks ignore the strain; undoubled ones score the trick value.
std::int64_t OvertrickValue(int trickValue, bool doubled, bool redoubled, bool vulnerable) {
    if (doubled) return vulnerable ? 200 : 100;
    if (redoubled) return vulnerable ? 400 : 200;
    return trickValue;
}

// For "4HSX=" not vulnerable: 120 doubled is 240, plus 300 game and 50 for the double, which makes
// 590; vulnerable it makes 790.
std::int64_t MadeScore(std::string_view upperEntry, int level, std::int64_t tricks,
                       bool vulnerable) {
    const bool doubled = IsDoubled(upperEntry);
    const bool redoubled = IsRedoubled(upperEntry);
    const bool smallSlam = CharAt(upperEntry, 1) == '6';
    const bool grandSlam = CharAt(upperEntry, 1) == '7';
    const char strain = CharAt(upperEntry, 2);
    // No-trump overtricks count 30 like majors; only the first trick carries the extra 10.
    const int trickValue = (strain == 'C' || strain == 'D') ? 20 : 30;

    // This is the contract's trick score only, e.g. 3NT gives 3*30+10 = 100, which is already game
    // size.
    std::int64_t score = static_cast<std::int64_t>(level) * trickValue + (strain == 'N' ? 10 : 0);
    if (doubled) score *= 2;
    if (redoubled) score *= 4;
    // The slam amounts include the game bonus, which the next line gives only to non-slams.
    if (smallSlam) score += vulnerable ? 1250 : 800;
    if (grandSlam) score += vulnerable ? 2000 : 1300;
    if (!smallSlam && !grandSlam && score >= 100) score += vulnerable ? 500 : 300;
    // A score still under 100 is a part score and takes 50, e.g. 2C gives 40+50 = 90.
    if (score < 100) score += 50;
    if (doubled) score += 50;
    if (redoubled) score += 100;
    // Tricks beyond the level plus the six-trick book; zero or fewer adds nothing.
    const std::int64_t overtricks = tricks - level - 6;
    if (overtricks > 0) score += overtricks * OvertrickValue(trickValue, doubled, redoubled, vulnerable);
    return score;
}

}  // namespace

// Index 2 holds the declarer letter, which is passed through the turn so that a rotated table
// names the shown seat.
std::string RotatedDeclarer(std::string_view entry, const SeatTurn& turn) {
    if (entry.size() < kShortestEntry) return {};
    return std::string(1, turn.ShownSeatLetter(entry[2]));
}

// "3NN=" gives "3NT" and "4HSXX-1" gives "4HXX".
std::string ContractText(std::string_view entry) {
    if (entry.size() < kShortestEntry) return {};
    std::string text(entry.substr(0, 2));
    const bool noTrump = entry[1] == 'N';
    const bool firstX = UpperAscii(CharAt(entry, 4)) == 'X';
    const bool secondX = UpperAscii(CharAt(entry, 5)) == 'X';
    if (noTrump) text += 'T';
    if (firstX) text += 'X';
    if (firstX && secondX) text += 'X';
    return text;
}

std::string TricksTaken(std::string_view entry) {
    if (entry.size() < kShortestEntry) return {};
    const std::int64_t base = static_cast<std::int64_t>(LevelOf(entry)) + 6;
    if (entry.find('=') != std::string_view::npos) return std::to_string(base);
    // Overtricks are read from the last character only: "3NN+2" gives 9+2 = 11.
    if (entry.find('+') != std::string_view::npos) {
        return std::to_string(base + StrToInt(entry.substr(entry.size() - 1)));
    }
    // Undertricks run from after the '-' to the end: "4HSX-2" gives 10-2 = 8.
    const std::size_t minus = entry.find('-');
    if (minus != std::string_view::npos) {
        return std::to_string(base - StrToInt(entry.substr(minus + 1)));
    }
    return {};
}

// The leader sits next clockwise after the declarer: if South declares, West leads.
std::string OpeningLeader(std::string_view entry, const SeatTurn& turn) {
    const std::string declarer = RotatedDeclarer(entry, turn);
    if (declarer.size() != 1) return {};
    const std::size_t seat = kClockwise.find(declarer[0]);
    if (seat == std::string_view::npos) return {};
    return std::string(1, kClockwise[(seat + 1) % 4]);
}

std::string DuplicateScore(std::string_view entry, std::string_view vulnerability, const SeatTurn& turn) {
    if (entry.empty()) return {};
    const std::string upper = UpperAscii(entry);
    // A passed-out board scores 0 whatever the vulnerability.
    if (upper == "P") return "0";
    // The trick count is read first: an entry without one fails on its empty text.
    const std::int64_t tricks = StrToInt(TricksTaken(upper));
    const int level = LevelOf(upper);
    const std::string declarer = RotatedDeclarer(upper, turn);
    const bool vulnerable = DeclaringSideVulnerable(vulnerability, declarer);

    std::int64_t score = 0;
    // For "4HSX-2" not vulnerable: 8 tricks is 2 short, which scores -300, and since South
    // declares it stays -300.
    if (tricks >= level + 6) {
        score = MadeScore(upper, level, tricks, vulnerable);
    } else {
        score = DefeatedScore(level + 6 - tricks, IsDoubled(upper), IsRedoubled(upper), vulnerable);
    }
    // Scores are worked out from declarer's side; an East-West declarer flips them to
    // North-South's view.
    if (declarer == "E" || declarer == "W") score = -score;
    return std::to_string(score);
}

}  // namespace boardlark
