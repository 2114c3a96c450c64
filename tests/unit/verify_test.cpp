/*
 * Checks the deal verifier against hand-built deal texts and real files, and the sentences that
 * sum up its verdicts. Each test feeds lines to VerifyDealLines, VerifyDealReport or
 * VerifyFileReport and compares the exact report. A good deal gives one "Correct" line. A faulty
 * one gives its duplicates first, then a count line for each seat not holding thirteen cards, then
 * its missing cards. A RunObserver carries progress shares out and a cancel flag in.
 * VerifyOutcomeLine and SeveralChecksLine turn verdict counts into the words shown after a verify.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "verify/deal_verifier.h"
#include "verify/verify_outcome.h"

namespace boardlark {
namespace {

using Report = std::vector<std::string>;

// One full suit per hand keeps each deal readable: South spades, West hearts,
// North diamonds, East clubs.
const std::string kSpades = "SAKQJT98765432";
const std::string kHearts = "HAKQJT98765432";
const std::string kDiamonds = "DAKQJT98765432";
const std::string kClubs = "CAKQJT98765432";
// The deal tag, a digit, then the four hands separated by commas and closed by a bar; the later
// tests build their faulty deals by editing one hand of this text.
const std::string kCorrectDeal =
    "md|3" + kSpades + "," + kHearts + "," + kDiamonds + "," + kClubs + "|";

// Lists the thirteen "Missing" lines of one suit from ace down to two, the order the verifier
// reports them in. For example, MissingSuit(1, 'C') runs from "Hand 1 Missing CA" to "Hand 1
// Missing C2".
Report MissingSuit(int deal, char suit) {
    Report lines;
    for (char rank : std::string("AKQJT98765432")) {
        lines.push_back("Hand " + std::to_string(deal) + " Missing " + suit + rank);
    }
    return lines;
}

// Takes head by value, so the caller's list is left untouched and the joined copy is returned.
Report Join(Report head, const Report& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Other tags before and after the deal on the same line change nothing: one complete deal gives
// exactly one line.
TEST(DealVerifier, CorrectDealGivesOneLine) {
    EXPECT_EQ(VerifyDealLines({"qx|o1|" + kCorrectDeal + "sv|o|mb|p|"}), Report{"Hand 1 Correct"});
}

// The trailing comma makes East an empty hand, unlike the next test: its count line comes first,
// then all thirteen clubs as missing. The three full seats get no count line.
TEST(DealVerifier, EmptyFourthHandIsCountedAndItsCardsListed) {
    const std::string deal = "md|1" + kSpades + "," + kHearts + "," + kDiamonds + ",|";
    EXPECT_EQ(VerifyDealLines({deal}),
              Join({"Hand 1 East has 0 cards."}, MissingSuit(1, 'C')));
}

// With no comma after the third hand, the deal counts as correct: the fourth hand is not read as
// empty.
TEST(DealVerifier, ThreeHandsClosedByTheBarAreCorrect) {
    const std::string deal = "md|1" + kSpades + "," + kHearts + "," + kDiamonds + "|";
    EXPECT_EQ(VerifyDealLines({deal}), Report{"Hand 1 Correct"});
}

// South holds 12 spades plus HQ twice, which is 14 cards, and West 12. Order of the report: the
// duplicate, then the counts of the two seats, then S2, the one card held nowhere.
TEST(DealVerifier, DuplicateInOneHandThenCountsThenMissing) {
    // South holds the heart queen twice besides the spades less the two; West lacks it.
    const std::string deal =
        "md|1SAKQJT9876543HQQ,HAKJT98765432," + kDiamonds + "," + kClubs + "|";
    EXPECT_EQ(VerifyDealLines({deal}), (Report{
                                           "Hand 1 Duplicate HQ South  South",
                                           "Hand 1 South has 14 cards.",
                                           "Hand 1 West has 12 cards.",
                                           "Hand 1 Missing S2",
                                       }));
}

// The first seat named is the one where the repeated card was met; South, read first, already held
// it. East's substr(0, 13) drops the club two, so East has 12 cards and C2 is missing.
TEST(DealVerifier, DuplicateAcrossHandsNamesBothSeats) {
    const std::string deal = "md|2" + kSpades + "," + kHearts + "SA," + kDiamonds + "," +
                             kClubs.substr(0, 13) + "|";
    EXPECT_EQ(VerifyDealLines({deal}), (Report{
                                           "Hand 1 Duplicate SA West  South",
                                           "Hand 1 West has 14 cards.",
                                           "Hand 1 East has 12 cards.",
                                           "Hand 1 Missing C2",
                                       }));
}

// H2 moves from West to South: both counts are off, but every card is held once, so there are no
// duplicate or missing lines.
TEST(DealVerifier, SwappedCardsGiveCountsButNoMissingCards) {
    const std::string deal =
        "md|1" + kSpades + "H2,HAKQJT9876543," + kDiamonds + "," + kClubs + "|";
    EXPECT_EQ(VerifyDealLines({deal}), (Report{
                                           "Hand 1 South has 14 cards.",
                                           "Hand 1 West has 12 cards.",
                                       }));
}

// The lower-case letters are skipped. The digits come before any suit letter in this deal, so they
// are passed over too, and South ends with 0 cards.
TEST(DealVerifier, LowerCaseLettersAreNotCards) {
    const std::string deal = "md|1sakqjt98765432," + kHearts + "," + kDiamonds + "," + kClubs + "|";
    EXPECT_EQ(VerifyDealLines({deal}),
              Join({"Hand 1 South has 0 cards."}, MissingSuit(1, 'S')));
}

// The suit letter stays in force across commas, so the digits of a lower-case
// hand still count as cards of the previous hand's last suit.
TEST(DealVerifier, LowerCaseHandAfterASuitKeepsThatSuitForDigits) {
    // The eight digits 9 to 2 count as spades already held by South, so each gives a duplicate
    // line. West's lower-case letters count as nothing, leaving 8 cards and every heart missing.
    const std::string deal =
        "md|1" + kSpades + ",hakqjt98765432," + kDiamonds + "," + kClubs + "|";
    Report expected;
    for (char rank : std::string("98765432")) {
        expected.push_back(std::string("Hand 1 Duplicate S") + rank + " West  South");
    }
    expected.push_back("Hand 1 West has 8 cards.");
    EXPECT_EQ(VerifyDealLines({deal}), Join(expected, MissingSuit(1, 'H')));
}

// The leading "AK" would be clubs if the suit carried over from the first deal; ignored, they
// leave the second deal correct.
TEST(DealVerifier, RanksBeforeTheDealsFirstSuitArePassedOver) {
    // The first deal ends in clubs; the second must not carry that suit over.
    const std::string second =
        "md|1AK" + kSpades + "," + kHearts + "," + kDiamonds + "," + kClubs + "|";
    EXPECT_EQ(VerifyDealLines({kCorrectDeal, second}), (Report{"Hand 1 Correct", "Hand 2 Correct"}));
}

// A verdict a deal, in order: a deal cut off before its closing bar is no
// correct deal even though it gets no report line of its own.
TEST(DealVerifier, GivesAVerdictForEachDeal) {
    // faulty closes its deal with an empty East. unfinished stops inside the second hand, with no
    // closing bar.
    const std::string faulty = "md|3" + kSpades + "," + kHearts + "," + kDiamonds + ",|";
    const std::string unfinished = "md|3" + kSpades + "," + kHearts;
    // Each case pairs its input lines with the verdicts expected in deal order and with
    // EveryDealCorrect. No input, or only lines without a deal, gives no verdict and still counts
    // as every deal correct.
    const struct {
        Report lines;
        std::vector<DealVerdict> verdicts;
        bool everyDealCorrect;
    } cases[] = {
        {{}, {}, true},
        {{"vg|Event,,I,1,2,A,0,B,0|"}, {}, true},
        {{kCorrectDeal, kCorrectDeal}, {DealVerdict::kCorrect, DealVerdict::kCorrect}, true},
        {{kCorrectDeal, faulty}, {DealVerdict::kCorrect, DealVerdict::kFaulty}, false},
        {{unfinished, kCorrectDeal}, {DealVerdict::kUnfinished, DealVerdict::kCorrect}, false},
    };
    // The report's lines must equal VerifyDealLines for the same input, so the two entry points
    // cannot drift apart.
    for (const auto& c : cases) {
        const VerifyReport report = VerifyDealReport(c.lines, {});
        EXPECT_EQ(report.verdicts, c.verdicts) << c.lines.size();
        EXPECT_EQ(report.EveryDealCorrect(), c.everyDealCorrect) << c.lines.size();
        EXPECT_EQ(report.lines, VerifyDealLines(c.lines));
    }
}

// The hand number counts only lines holding a deal. The broken deal is on the eighth line but is
// reported as Hand 3.
TEST(DealVerifier, OnlyLinesWithDealsAreNumbered) {
    const std::string broken = "qx|c2|md|4" + kSpades + "," + kHearts + "," + kDiamonds + ",|";
    const Report lines = {
        "vg|Event,,I,1,2,A,0,B,0|", "qx|o1|" + kCorrectDeal, "pn|a,b,c,d|", "", "mb|p|pc|SA|",
        "qx|o2|md|1" + kSpades + "|sv|o|", "nt|no deal here|", broken,
    };
    EXPECT_EQ(VerifyDealLines(lines),
              Join({"Hand 1 Correct", "Hand 2 Correct", "Hand 3 East has 0 cards."},
                   MissingSuit(3, 'C')));
}

// Lines three and four ("md|" and "md|1") produce no report line, yet they still take numbers 3
// and 4, so the last line is Hand 5. The first line's second deal, after the bar, is never read.
TEST(DealVerifier, OnlyTheFirstDealOfALineUpToItsBarIsChecked) {
    const Report lines = {kCorrectDeal + "SA,,|md|1SA|", "md|1SAKQ,HA", "md|", "md|1", kCorrectDeal};
    // A line that ends inside its deal keeps what the text met before the end.
    EXPECT_EQ(VerifyDealLines(lines),
              (Report{"Hand 1 Correct", "Hand 2 South has 3 cards.", "Hand 5 Correct"}));
}

TEST(DealVerifier, EveryRealFileIsChecked) {
    const std::filesystem::path folder = BOARDLARK_CORPUS "/real/";
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        // Only .lin files in the corpus folder are checked, and SCOPED_TRACE names the file that
        // threw.
        if (item.path().extension() != ".lin") continue;
        SCOPED_TRACE(item.path().string());
        EXPECT_NO_THROW(VerifyFileReport(item.path().string(), {}));
        ++files;
    }
    // Guards against an empty or wrong corpus folder passing vacuously; the named one-board file
    // then pins an exact report.
    EXPECT_GT(files, 0);
    EXPECT_EQ(VerifyFileReport(BOARDLARK_CORPUS "/real/ab_one_board.lin", {}).lines, Report{"Hand 1 Correct"});
}

TEST(DealVerifier, UnreadableFileIsAFileError) {
    EXPECT_THROW(VerifyFileReport(BOARDLARK_CORPUS "/real/no_such_file.lin", {}), FileError);
}

// 300 one-deal lines with a progress callback: the result has one line per input line, and
// progress is reported once for each percent.
TEST(DealVerifier, WatchedCheckTellsItsProgressAndStopsWhenCancelled) {
    const std::vector<std::string> lines(300, "qx|o1|" + kCorrectDeal);
    std::vector<double> shares;
    RunObserver watch;
    watch.reportProgress = [&shares](double share) { shares.push_back(share); };
    EXPECT_EQ(VerifyDealLines(lines, watch).size(), lines.size());
    ASSERT_EQ(shares.size(), 100u) << "once a percent";
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    // Shares start at 0.0 and stay below 1.0: each report comes before its part of the work, not
    // after it.
    EXPECT_EQ(shares.front(), 0.0);
    EXPECT_LT(shares.back(), 1.0);

    // Cancelled after the first percent: nothing after it is checked.
    std::atomic<bool> cancel{false};
    watch.cancelRequested = &cancel;
    // The callback sets the flag on the first share above zero, that is on the second report; the
    // verifier then throws RunCancelledError instead of returning lines.
    watch.reportProgress = [&cancel](double share) { cancel = share > 0; };
    EXPECT_THROW(VerifyDealLines(lines, watch), RunCancelledError);
}

// The words after a verify, as the window and the page show them: deals
// counted by verdict (an unfinished deal is none), one file and several.
TEST(VerifyOutcome, WordsForWhatWasFound) {
    using V = DealVerdict;
    // Only correct and faulty deals are counted. An unfinished deal adds to neither, so a file of
    // only unfinished deals says "No deals found".
    const struct {
        std::vector<DealVerdict> verdicts;
        const char* line;
    } cases[] = {
        {{}, "x.lin: No deals found"},
        {{V::kUnfinished}, "x.lin: No deals found"},
        {{V::kCorrect}, "x.lin: 1 deal, correct"},
        {{V::kFaulty}, "x.lin: 1 deal, 1 not correct"},
        {{V::kCorrect, V::kCorrect, V::kUnfinished}, "x.lin: 2 deals, all correct"},
        {{V::kCorrect, V::kFaulty, V::kUnfinished, V::kFaulty}, "x.lin: 3 deals, 2 not correct"},
    };
    for (const auto& c : cases) EXPECT_EQ(VerifyOutcomeLine("x.lin", CountDeals(c.verdicts)), c.line) << c.line;
    // Arguments as these cases show: files verified, files in all, files with faulty deals, files
    // that failed. "file" stays singular for a total of one, and the failed part appears only when
    // nonzero.
    EXPECT_EQ(SeveralChecksLine(2, 2, 0, 0), "Verified 2 of 2 files: all deals correct");
    EXPECT_EQ(SeveralChecksLine(2, 3, 1, 1), "Verified 2 of 3 files: 1 file with deals not correct, 1 failed");
    EXPECT_EQ(SeveralChecksLine(0, 1, 0, 1), "Verified 0 of 1 file: all deals correct, 1 failed");
    EXPECT_EQ(SeveralChecksLine(3, 3, 2, 0), "Verified 3 of 3 files: 2 files with deals not correct");
}

}  // namespace
}  // namespace boardlark
