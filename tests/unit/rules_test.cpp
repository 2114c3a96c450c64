/*
 * Checks the rule functions that read a result entry such as "3NE=", which gives level, strain,
 * declarer, an optional X or XX and then "=" or a signed trick count. Declarer, opening leader and
 * score take a SeatTurn built from the rotation; trick and score readings throw
 * InvalidIntegerError when a number cannot be read. The table holds every column's expected text,
 * and a failure is written as the exact message expected, so one string column covers both results
 * and throws. The IMP scale and its inverse are checked at each step's ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "rules/contract.h"
#include "rules/imps.h"

namespace boardlark {
namespace {

// A column that holds a failure names the message the reading throws.
constexpr std::string_view kFailureTail = " is not a valid integer value";
// Builds the expected message for a reading that fails on the quoted text; kFailsEmpty is the
// failure on an empty number, as after a bare "-" or with no trick mark at all.
std::string Fails(const std::string& text) { return "'" + text + "'" + std::string(kFailureTail); }
const std::string kFailsEmpty = Fails("");

// All columns are strings so a failure message can stand where a number is expected. For "3NE="
// with rotation 0 and no vulnerability: declarer E, 6+3 = 9 tricks, South leads as the seat after
// East, and EW's 400 is shown from NS as -400. With rotation 1 the declarer turns to N, East leads
// and NS vulnerable gives 600. "7NSX-13" not vulnerable gives -(100+200+200+10×300) = -3500.
struct ResultCase {
    std::string entry;
    int rotation;
    std::string vulnerability;
    std::string declarer;
    std::string contract;
    std::string tricks;
    std::string leader;
    std::string score;
};

// Every operation on one entry, compared column by column.
const std::vector<ResultCase> kWorkedExamples = {
    {"3NE=", 0, "None", "E", "3NT", "9", "S", "-400"},
    {"1NN=", 0, "None", "N", "1NT", "7", "E", "90"},
    {"2CN+2", 0, "None", "N", "2C", "10", "E", "130"},
    {"4SS+1", 0, "None", "S", "4S", "11", "W", "450"},
    {"3CE+1", 0, "None", "E", "3C", "10", "S", "-130"},
    {"2HNX=", 0, "None", "N", "2HX", "8", "E", "470"},
    {"6NS=", 0, "None", "S", "6NT", "12", "W", "990"},
    {"3NSX-2", 0, "None", "S", "3NTX", "7", "W", "-300"},
    {"4SS=", 0, "NS", "S", "4S", "10", "W", "620"},
    {"3NE=", 0, "EW", "E", "3NT", "9", "S", "-600"},
    {"1NSXX=", 0, "All", "S", "1NTXX", "7", "W", "760"},
    {"4SSX+1", 0, "NS", "S", "4SX", "11", "W", "990"},
    {"4SSXX+1", 0, "NS", "S", "4SXX", "11", "W", "1480"},
    {"7CW=", 0, "All", "W", "7C", "13", "N", "-2140"},
    {"4HN-1", 0, "NS", "N", "4H", "9", "E", "-100"},
    {"5DNX-1", 0, "All", "N", "5DX", "10", "E", "-200"},
    {"4HW-3", 0, "EW", "W", "4H", "7", "N", "300"},
    {"7NSX-13", 0, "None", "S", "7NTX", "0", "W", "-3500"},
    {"7NSXX-13", 0, "All", "S", "7NTXX", "0", "W", "-7600"},
    {"4SSx-1", 0, "None", "S", "4SX", "9", "W", "-100"},
    {"3NWXX=", 0, "None", "W", "3NTXX", "9", "N", "-800"},
    {"3NE=", 1, "NS", "N", "3NT", "9", "E", "600"},
    {"3NE=", 2, "None", "W", "3NT", "9", "N", "-400"},
    {"6SW+1", 3, "EW", "N", "6S", "13", "E", "1010"},
    {"3Ne=", 1, "None", "e", "3NT", "9", "", "400"},
    {"3ne=", 0, "None", "e", "3n", "9", "", "-400"},
    {"P", 0, "None", "", "", "", "", "0"},
    {"p", 2, "All", "", "", "", "", "0"},
    {"", 0, "None", "", "", "", "", ""},
    {"3NE", 0, "None", "", "", "", "", kFailsEmpty},
    {"3NEX", 0, "None", "E", "3NTX", "", "S", kFailsEmpty},
    // Further corners: each seat turned, the ends of the doubled undertrick table,
    // letter case, unknown letters, and readings that fail on the text they quote.
    {"2SN=", 1, "None", "W", "2S", "8", "N", "-110"},
    {"2SN=", 3, "None", "E", "2S", "8", "S", "-110"},
    {"2SS=", 1, "None", "E", "2S", "8", "S", "-110"},
    {"2SW=", 2, "None", "E", "2S", "8", "S", "-110"},
    {"2SE=", 3, "None", "S", "2S", "8", "W", "110"},
    {"1CSX-1", 0, "None", "S", "1CX", "6", "W", "-100"},
    {"1CSX-4", 0, "None", "S", "1CX", "3", "W", "-800"},
    {"1CSX-4", 0, "NS", "S", "1CX", "3", "W", "-1100"},
    {"1CSXX-1", 0, "EW", "S", "1CXX", "6", "W", "-200"},
    {"1CSXX-1", 0, "NS", "S", "1CXX", "6", "W", "-400"},
    {"7CSXX-13", 0, "EW", "S", "7CXX", "0", "W", "-7000"},
    {"7CSX-13", 0, "All", "S", "7CX", "0", "W", "-3800"},
    {"7CSX-14", 0, "None", "S", "7CX", "-1", "W", "0"},
    {"1CSX-0", 0, "None", "S", "1CX", "7", "W", "140"},
    {"7CEX-13", 0, "All", "E", "7CX", "0", "S", "3800"},
    {"7CE-13", 0, "EW", "E", "7C", "0", "S", "1300"},
    {"3NEXX+2", 0, "EW", "E", "3NTXX", "11", "S", "-1800"},
    {"1DWX+1", 0, "None", "W", "1DX", "8", "N", "-240"},
    {"7NN=", 0, "NS", "N", "7NT", "13", "E", "2220"},
    {"6DN+1", 0, "None", "N", "6D", "13", "E", "940"},
    {"3NEx=", 0, "None", "E", "3NTX", "9", "S", "-550"},
    {"3NExx=", 0, "None", "E", "3NTXX", "9", "S", "-800"},
    {"3ZE=", 0, "None", "E", "3Z", "9", "S", "-140"},
    {"3nE=", 0, "None", "E", "3n", "9", "S", "-400"},
    {"3NQ=", 2, "All", "Q", "3NT", "9", "", "600"},
    {"ANEX", 0, "None", "E", "ANTX", Fails("A"), "S", Fails("A")},
    {"ANE=", 0, "None", "E", "ANT", Fails("A"), "S", Fails("A")},
    {"3NE+", 0, "None", "E", "3NT", Fails("+"), "S", Fails("+")},
    {"3NE-", 0, "None", "E", "3NT", kFailsEmpty, "S", kFailsEmpty},
    {"3NE-x", 0, "None", "E", "3NT", Fails("x"), "S", Fails("X")},
    {"PA", 0, "None", "", "", "", "", kFailsEmpty},
};

// Decides by the message tail whether the expected text is a failure. A plain value is compared
// directly; a failure requires InvalidIntegerError with exactly that message, and any other
// exception escapes and fails the test.
template <typename Operation>
void ExpectResultOrFailure(const std::string& expected, Operation operation) {
    // A failure message is always longer than its tail because of the quotes, so a value that
    // merely ends with the tail still needs more text before it.
    const bool failureExpected = expected.size() > kFailureTail.size() &&
                                 expected.compare(expected.size() - kFailureTail.size(),
                                                  kFailureTail.size(), kFailureTail) == 0;
    if (!failureExpected) {
        EXPECT_EQ(operation(), expected);
        return;
    }
    try {
        const std::string value = operation();
        // Reached only when the reading returned instead of throwing.
        ADD_FAILURE() << "expected a failure, got '" << value << "'";
    } catch (const InvalidIntegerError& error) {
        EXPECT_EQ(error.what(), expected);
    }
}

// SCOPED_TRACE labels each failure with the entry, rotation and vulnerability, because every row
// runs inside this one test.
TEST(ResultEntryRules, WorkedExamplesGiveEveryColumn) {
    for (const ResultCase& c : kWorkedExamples) {
        SCOPED_TRACE("entry '" + c.entry + "' rotation " + std::to_string(c.rotation) + " " +
                     c.vulnerability);
        EXPECT_EQ(RotatedDeclarer(c.entry, SeatTurn(c.rotation)), c.declarer);
        EXPECT_EQ(ContractText(c.entry), c.contract);
        ExpectResultOrFailure(c.tricks, [&] { return TricksTaken(c.entry); });
        EXPECT_EQ(OpeningLeader(c.entry, SeatTurn(c.rotation)), c.leader);
        ExpectResultOrFailure(c.score, [&] {
            return DuplicateScore(c.entry, c.vulnerability, SeatTurn(c.rotation));
        });
    }
}

// The doubled undertrick table follows the duplicate rule and the redoubled
// columns are twice the doubled ones, for every count of undertricks.
TEST(ResultEntryRules, DoubledUndertricksFollowTheDuplicateRule) {
    // Doubled undertricks not vulnerable cost 100, then 200 each up to the third, then 300 each: 1
    // down 100, 3 down 500, 4 down 800. Vulnerable costs 200 then 300 each: 3 down 800. Redoubled
    // is twice these; undoubled is 50 or 100 a trick. Declarer is North, so "None" and "EW" test
    // the side not vulnerable and "NS" and "All" the vulnerable one.
    for (int down = 1; down <= 13; ++down) {
        SCOPED_TRACE("down " + std::to_string(down));
        const int notVulnerable = down <= 3 ? 100 + 200 * (down - 1) : 500 + 300 * (down - 3);
        const int vulnerable = 200 + 300 * (down - 1);
        const std::string tail = "-" + std::to_string(down);
        EXPECT_EQ(DuplicateScore("7SNX" + tail, "None", SeatTurn()),
                  std::to_string(-notVulnerable));
        EXPECT_EQ(DuplicateScore("7SNX" + tail, "NS", SeatTurn()), std::to_string(-vulnerable));
        EXPECT_EQ(DuplicateScore("7SNXX" + tail, "EW", SeatTurn()), std::to_string(-2 * notVulnerable));
        EXPECT_EQ(DuplicateScore("7SNXX" + tail, "All", SeatTurn()), std::to_string(-2 * vulnerable));
        EXPECT_EQ(DuplicateScore("7SN" + tail, "All", SeatTurn()), std::to_string(-100 * down));
        EXPECT_EQ(DuplicateScore("7SN" + tail, "EW", SeatTurn()), std::to_string(-50 * down));
    }
}

// The scale at both ends of each of its steps, either side's way round.
TEST(ImpScale, EachStepBeginsAtItsLeastDifference) {
    // Pairs of point difference and IMPs, taken at the start of each step and just below the next:
    // 19 gives 0 and 20 gives 1, 3990 gives 23 and 4000 gives 24, and 7600 still gives 24 as the
    // scale stops there.
    const std::vector<std::pair<std::int64_t, int>> cases = {
        {0, 0},     {10, 0},    {19, 0},    {20, 1},    {40, 1},    {50, 2},    {90, 3},    {130, 4},
        {170, 5},   {210, 5},   {220, 6},   {270, 7},   {320, 8},   {370, 9},   {420, 9},   {430, 10},
        {500, 11},  {600, 12},  {740, 12},  {750, 13},  {900, 14},  {1100, 15}, {1300, 16}, {1500, 17},
        {1750, 18}, {2000, 19}, {2250, 20}, {2500, 21}, {3000, 22}, {3500, 23}, {3990, 23}, {4000, 24},
        {7600, 24}};
    for (const auto& [difference, imps] : cases) {
        EXPECT_EQ(ImpsOfDifference(difference), imps) << difference;
        // The scale is symmetric: a negative difference gives the same IMPs with the sign turned.
        EXPECT_EQ(ImpsOfDifference(-difference), -imps) << -difference;
    }
    // LeastDifferenceForImps must be the lower end of each step: 3 IMPs begin at 90, and 10 less,
    // 80, falls back to 2 IMPs, so every step starts on a multiple of ten.
    for (int imps = 1; imps <= 24; ++imps) {
        EXPECT_EQ(ImpsOfDifference(LeastDifferenceForImps(imps)), imps);
        EXPECT_EQ(ImpsOfDifference(LeastDifferenceForImps(imps) - 10), imps - 1);
    }
}

}  // namespace
}  // namespace boardlark
