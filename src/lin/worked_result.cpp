/*
 * Works out a board's result entry from its own calls and, when it has to, its cards.
 * WorkOutResult passes a CallReader to ReadAuction for the contract, the declarer and whether the
 * auction finished or was passed out. It then takes a claim after the last call, or else counts
 * thirteen tricks from a CardReader that starts where the auction ends, with WinningCard deciding
 * each group of four cards.
 */
#include "lin/worked_result.h"

#include "rules/tricks.h"

namespace boardlark {

namespace {

constexpr std::string_view kSeatLetters = "SWNE";  // by lin dealer digit 1..4
constexpr std::string_view kStrains = "CDHSN";
constexpr int kTricksInDeal = 13;
constexpr int kBook = 6;

// Seats 1 South, 2 West, 3 North, 4 East: odd seats are North-South.
int SideOf(int seat) { return seat % 2; }
// Wraps within seats 1..4: East (4) plus one step gives (4-1+1)%4+1 = 1, South.
int SeatAfter(int seat, int steps) { return (seat - 1 + steps) % 4 + 1; }

// What the auction settles: the contract and its declarer.
struct AuctionOutcome {
    bool finished = false;
    bool passedOut = false;
    int level = 0;
    char strain = '\0';
    int declarer = 0;
    std::string_view doubling;  // "", "x" or "xx"
    std::size_t afterLastCall = 0;
};

AuctionOutcome ReadAuction(CallReader& calls) {
    // The first bidder of each strain on each side.
    std::array<std::array<int, 5>, 2> firstBidder{};
    AuctionOutcome outcome;
    int callCount = 0;
    int passesInRow = 0;
    int callsSinceBid = 0;
    int lastBidder = 0;
    bool doubled = false;
    bool redoubled = false;
    BoardCall call;
    while (calls.Next(call)) {
        ++callCount;
        ++callsSinceBid;
        // Only a bid resets callsSinceBid, so doubles and redoubles after the last bid count
        // toward its three following calls, while passesInRow restarts at any call that is not a
        // pass.
        passesInRow = call.kind == CallKind::Pass ? passesInRow + 1 : 0;
        switch (call.kind) {
            case CallKind::Bid: {
                int& first = firstBidder[static_cast<std::size_t>(SideOf(call.seat))][kStrains.find(call.strain)];
                if (first == 0) first = call.seat;
                outcome.level = call.level;
                outcome.strain = call.strain;
                lastBidder = call.seat;
                callsSinceBid = 0;
                // Only a double or redouble made after the final bid reaches the contract.
                doubled = redoubled = false;
                break;
            }
            case CallKind::Double: doubled = true; break;
            case CallKind::Redouble: redoubled = true; break;
            case CallKind::Pass: break;
        }
    }
    outcome.afterLastCall = calls.AfterLastCall();
    if (outcome.level == 0) {
        // Three passes alone give no entry: e.g. three passes then a fourth give callCount 4 and
        // passesInRow 4, which is passed out.
        outcome.passedOut = callCount >= 4 && passesInRow == callCount;
        return outcome;
    }
    // "1S P P P" gives callsSinceBid 3 and passesInRow 3, so it is finished; "1S X P P" has only
    // two passes in a row and is not.
    outcome.finished = callsSinceBid >= 3 && passesInRow >= 3;
    outcome.declarer = firstBidder[static_cast<std::size_t>(SideOf(lastBidder))][kStrains.find(outcome.strain)];
    outcome.doubling = redoubled ? "xx" : doubled ? "x" : "";
    return outcome;
}

// Tricks of the declaring side in the first thirteen tricks played; -1 when
// fewer than 52 cards were played.
int CountPlayedTricks(CardReader& cards, int declarer, char strain) {
    const char trump = strain;  // "N" matches no suit letter: no trumps
    // The opening lead comes from declarer's left: declarer South (1) gives West (2).
    int leader = SeatAfter(declarer, 1);
    int won = 0;
    std::array<BoardCard, 4> trick;
    for (int t = 0; t < kTricksInDeal; ++t) {
        for (BoardCard& card : trick)
            if (!cards.Next(card)) return -1;
        // WinningCard gives the winner's place counted from the leader, so this turns it into a
        // seat, and that seat leads the next trick.
        leader = SeatAfter(leader, WinningCard(trick, trump));
        if (SideOf(leader) == SideOf(declarer)) ++won;
    }
    return won;
}

std::string OffsetText(int offset) {
    if (offset == 0) return "=";
    // to_string already writes the minus sign: -2 gives "-2".
    if (offset < 0) return std::to_string(offset);
    return "+" + std::to_string(offset);
}

}  // namespace

int WinningCard(const std::array<BoardCard, 4>& trick, char trump) {
    std::size_t winning = 0;
    for (std::size_t i = 1; i < trick.size(); ++i) {
        // TrickWinner hands back one of its two cards: the later one when it wins.
        if (TrickWinner(trick[winning].Text(), trick[i].Text(), trump).data() == trick[i].Text().data()) winning = i;
    }
    return static_cast<int>(winning);
}

WorkedOutResult WorkOutResult(std::string_view line, std::size_t from, int dealerDigit) {
    WorkedOutResult result;
    if (dealerDigit < 1 || dealerDigit > 4) return result;
    CallReader calls(line, from, dealerDigit);
    const AuctionOutcome auction = ReadAuction(calls);
    if (auction.passedOut) {
        result.entry = "P";
        return result;
    }
    if (!auction.finished) return result;

    const ClaimItem claim = FindClaimItem(line, auction.afterLastCall);
    // A claim whose value ClaimedTricks cannot read as a trick count gives a negative number and
    // falls back to counting the play.
    int tricks = claim.found ? ClaimedTricks(claim.value) : -1;
    if (tricks < 0) {
        CardReader cards(line, calls.AuctionEnd());
        tricks = CountPlayedTricks(cards, auction.declarer, auction.strain);
        if (tricks < 0) return result;
        result.tricksFromPlay = true;
    }
    result.tricks = tricks;
    result.entry.reserve(8);
    result.entry += static_cast<char>('0' + auction.level);
    result.entry += auction.strain;
    result.entry += kSeatLetters[static_cast<std::size_t>(auction.declarer - 1)];
    result.entry += auction.doubling;
    // 4S on ten tricks gives 10-6-4 = 0, "="; 3H on seven gives 7-6-3 = -2, "-2".
    result.entry += OffsetText(tricks - kBook - auction.level);
    return result;
}

}  // namespace boardlark
