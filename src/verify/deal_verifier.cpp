/*
 * Checks the deals in lines that carry "md|". For each such line, a DealCheck walks the text after
 * the key: it starts with South, records the first seat to hold each card, and moves to the next
 * seat at every comma and at the closing bar. It reports duplicate cards, hands that do not hold
 * thirteen cards, and, when the deal has any problem, every card no hand held. Each message starts
 * with "Hand N", where N counts deal lines only. VerifyDealReport also stops on cancel and reports
 * progress about once per percent of the lines.
 */
#include "verify/deal_verifier.h"

#include <algorithm>
#include <array>

#include "base/errors.h"
#include "base/text_io.h"

namespace boardlark {

namespace {

constexpr std::string_view kDealKey = "md|";
// Suit rows of the card table, clubs first; the index in this text plus one is the row.
constexpr std::string_view kSuitLetters = "CDHS";
// The index in this text is the rank's column, ace first.
constexpr std::string_view kRankLetters = "AKQJT98765432";
constexpr int kCardsPerHand = 13;
// Zero is free for "no suit yet" and "no seat", since suits and seats both run from 1 to 4.
constexpr int kNoSuit = 0;
constexpr int kUnseen = 0;
// Hands are written South, West, North, East.
constexpr int kSouth = 4;

// Seats 1 to 4 are West, North, East, South; each word carries its own leading space.
std::string_view SeatWord(int seat) {
    static constexpr std::array<std::string_view, 5> kWords = {"", " West", " North", " East",
                                                               " South"};
    return kWords[static_cast<std::size_t>(seat)];
}

// Wraps round: South (4) goes to West (1), then 2, 3 and back to 4.
int NextSeat(int seat) { return seat % 4 + 1; }

// Checks one deal: the seat and count of the hand being read, and which seat held
// each card first.
class DealCheck {
public:
    DealCheck(int dealNumber, std::vector<std::string>& report)
        : handLabel_("Hand " + std::to_string(dealNumber)), report_(report) {
        for (auto& row : cardSeat_) row.fill(kUnseen);
    }

    // Walks the deal text from the dealer digit up to and including the closing bar.
    DealVerdict Run(std::string_view deal) {
        // The dealer digit is skipped unseen, whatever it is.
        for (std::size_t i = 1; i < deal.size(); ++i) {
            const char c = deal[i];
            // The bar ends the fourth hand, so that hand is counted before the deal is reported.
            if (c == '|') {
                EndHand();
                ReportDeal();
                return problem_ ? DealVerdict::kFaulty : DealVerdict::kCorrect;
            }
            Take(c);
        }
        // No bar, so no verdict message; messages already added for this deal stay in the report.
        return DealVerdict::kUnfinished;
    }

private:
    void Take(char c) {
        const std::size_t suit = kSuitLetters.find(c);
        if (suit != std::string_view::npos) {
            // C gives suit 1 and S gives suit 4.
            currentSuit_ = static_cast<int>(suit) + 1;
            return;
        }
        if (c == ',') {
            EndHand();
            return;
        }
        // Any character that is not a suit letter, a comma or a rank is ignored.
        const std::size_t rank = kRankLetters.find(c);
        // A rank before the deal's first suit letter belongs to no card.
        if (rank != std::string_view::npos && currentSuit_ != kNoSuit) TakeCard(rank);
    }

    void TakeCard(std::size_t rank) {
        const std::size_t suit = static_cast<std::size_t>(currentSuit_ - 1);
        int& cell = cardSeat_[suit][rank];
        // A card seen twice keeps its first seat; for example, a second SA in North's hand after
        // South's gives " Duplicate SA North South".
        if (cell != kUnseen) {
            Add(std::string(" Duplicate ") + CardName(suit, rank) +
                std::string(SeatWord(currentSeat_)) + " " + std::string(SeatWord(cell)));
            problem_ = true;
        } else {
            cell = currentSeat_;
        }
        // Duplicates still count towards the hand's thirteen cards.
        ++cardCount_;
    }

    void EndHand() {
        // For example, West holding 12 cards gives "Hand 3 West has 12 cards.".
        if (cardCount_ != kCardsPerHand) {
            Add(std::string(SeatWord(currentSeat_)) + " has " + std::to_string(cardCount_) +
                " cards.");
            problem_ = true;
        }
        cardCount_ = 0;
        // The seat moves on even when the count was wrong, so later hands keep their seats.
        currentSeat_ = NextSeat(currentSeat_);
    }

    void ReportDeal() {
        if (!problem_) {
            Add(" Correct");
            return;
        }
        // Missing cards are listed only for a faulty deal, clubs first and ace first within each
        // suit.
        for (std::size_t suit = 0; suit < cardSeat_.size(); ++suit) {
            for (std::size_t rank = 0; rank < kRankLetters.size(); ++rank) {
                if (cardSeat_[suit][rank] == kUnseen) Add(" Missing " + CardName(suit, rank));
            }
        }
    }

    static std::string CardName(std::size_t suit, std::size_t rank) {
        // Suit index 3 and rank index 0 give "SA".
        return {kSuitLetters[suit], kRankLetters[rank]};
    }

    void Add(const std::string& message) { report_.push_back(handLabel_ + message); }

    std::string handLabel_;
    std::vector<std::string>& report_;
    // Indexed [suit][rank], with clubs in row 0; each cell holds the seat (1 to 4) that held the
    // card first, or kUnseen.
    std::array<std::array<int, 13>, 4> cardSeat_{};
    int currentSeat_ = kSouth;
    int currentSuit_ = kNoSuit;
    int cardCount_ = 0;
    bool problem_ = false;
};

}  // namespace

bool VerifyReport::EveryDealCorrect() const {
    return std::all_of(verdicts.begin(), verdicts.end(), [](DealVerdict v) { return v == DealVerdict::kCorrect; });
}

VerifyReport VerifyDealReport(const std::vector<std::string>& lines, const RunObserver& watch) {
    VerifyReport report;
    std::size_t nextReport = 0;  // the line at which the next percent is reached
    for (std::size_t i = 0; i < lines.size(); ++i) {
        watch.StopIfCancelled();
        if (watch.reportProgress && i >= nextReport) {
            watch.reportProgress(static_cast<double>(i) / static_cast<double>(lines.size()));
            // The step is one percent of the lines, but at least one line: 250 lines report every
            // 2 lines, 50 lines report every line.
            nextReport = i + std::max<std::size_t>(1, lines.size() / 100);
        }
        const std::string& line = lines[i];
        const std::size_t key = line.find(kDealKey);
        if (key == std::string::npos) continue;
        // Numbered among the key lines only, so lines without "md|" take no number.
        const int dealNumber = static_cast<int>(report.verdicts.size()) + 1;
        report.verdicts.push_back(
            DealCheck(dealNumber, report.lines).Run(std::string_view(line).substr(key + kDealKey.size())));
    }
    return report;
}

VerifyReport VerifyFileReport(const std::string& path, const RunObserver& watch) {
    return VerifyDealReport(SplitLines(ReadWholeFile(path), true), watch);
}

std::vector<std::string> VerifyDealLines(const std::vector<std::string>& lines) {
    return VerifyDealReport(lines, {}).lines;
}

std::vector<std::string> VerifyDealLines(const std::vector<std::string>& lines, const RunObserver& watch) {
    return VerifyDealReport(lines, watch).lines;
}

}  // namespace boardlark
