// Every deal of the real hand records that carry a published double-dummy
// analysis gets, from Boardlark's analysis, the very same tag texts: trick
// table, optimum score, par contract and the optimum result table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_io.h"
#include "dd/analysis_text.h"
#include "dd/double_dummy.h"
#include "lin/conversion_state.h"
#include "../unit/test_support.h"

namespace boardlark {
namespace {

namespace fs = std::filesystem;

struct PublishedGame {
    std::string where;  // file and board, for failure messages
    ShownDeal deal;
    std::string published;  // the analysis tags and table rows, as published
};

// "[Name "value"]" gives name and value; anything else gives an empty name.
std::pair<std::string, std::string> TagOf(std::string_view line) {
    if (line.size() < 5 || line.front() != '[' || line.back() != ']') return {};
    const std::size_t space = line.find(" \"");
    if (space == std::string_view::npos) return {};
    return {std::string(line.substr(1, space - 1)),
            std::string(line.substr(space + 2, line.size() - space - 4))};
}

// "E:Q7.AKT9.JT3.JT96 J653..." names the first hand's seat, then goes clockwise.
bool ReadDeal(std::string_view value, ShownDeal& deal) {
    const std::string_view seatsFromNorth = "NESW";
    constexpr int kDisplayedSeat[] = {kNorth, kEast, kSouth, kWest};
    if (value.size() < 2 || value[1] != ':') return false;
    std::size_t hand = seatsFromNorth.find(value[0]);
    if (hand == std::string_view::npos) return false;
    value.remove_prefix(2);
    int suit = 1;
    for (const char c : value) {
        auto& holdings = deal.holdings[static_cast<std::size_t>(kDisplayedSeat[hand % 4])];
        if (c == '.') {
            ++suit;
        } else if (c == ' ') {
            ++hand;
            suit = 1;
        } else {
            holdings[static_cast<std::size_t>(suit)] += c;
            ++deal.cardsNamed;
        }
    }
    return true;
}

std::string SeatWord(const std::string& letter) {
    if (letter == "N") return "North";
    if (letter == "E") return "East";
    if (letter == "S") return "South";
    if (letter == "W") return "West";
    return "";
}

constexpr std::string_view kAnalysisTags[] = {"DoubleDummyTricks", "OptimumScore", "ParContract",
                                              "OptimumResultTable"};

bool IsAnalysisTag(const std::string& name) {
    for (const std::string_view tag : kAnalysisTags)
        if (name == tag) return true;
    return false;
}

// The games of one file that carry the analysis tags. Games are separated by
// empty lines; the rows of the result table follow its tag.
std::vector<PublishedGame> PublishedGames(const fs::path& file) {
    std::vector<PublishedGame> games;
    PublishedGame game;
    std::string board;
    bool inTable = false;
    bool hasAnalysis = false;
    auto finishGame = [&] {
        if (hasAnalysis) games.push_back(game);
        game = PublishedGame();
        hasAnalysis = inTable = false;
    };
    for (const std::string& line : SplitLines(testing::ReadFileBytes(file), true)) {
        if (line.empty()) {
            finishGame();
            continue;
        }
        if (line[0] == '%') continue;
        const auto [name, value] = TagOf(line);
        if (name.empty()) {
            if (inTable) game.published += line + "\r\n";
            continue;
        }
        inTable = name == "OptimumResultTable";
        if (name == "Event" && !game.published.empty()) finishGame();
        if (name == "Board") game.where = file.filename().string() + " board " + value;
        if (name == "Deal") {
            EXPECT_TRUE(ReadDeal(value, game.deal)) << line;
        }
        if (name == "Dealer") game.deal.dealer = SeatWord(value);
        if (name == "Vulnerable") game.deal.vulnerability = value;
        if (IsAnalysisTag(name)) {
            hasAnalysis = true;
            game.published += line + "\r\n";
        }
    }
    finishGame();
    return games;
}

TEST(PublishedResults, EveryPublishedAnalysisIsMatchedExactly) {
    std::vector<PublishedGame> games;
    for (const auto& entry : fs::directory_iterator(testing::CorpusPath("pbn"))) {
        if (entry.path().extension() != ".pbn") continue;
        for (PublishedGame& game : PublishedGames(entry.path())) games.push_back(std::move(game));
    }
    // kw_handrecord.pbn and av_handsrecord1.pbn: 36 boards each; par is
    // checked for every dealer with every vulnerability.
    ASSERT_GE(games.size(), 72u);
    std::set<std::pair<std::string, std::string>> dealerAndVulnerability;
    for (const PublishedGame& game : games) dealerAndVulnerability.emplace(game.deal.dealer, game.deal.vulnerability);
    EXPECT_EQ(dealerAndVulnerability.size(), 16u);

    for (std::size_t first = 0; first < games.size(); first += dd::kDealsPerBatch) {
        std::vector<const ShownDeal*> batch;
        for (std::size_t i = first; i < games.size() && batch.size() < dd::kDealsPerBatch; ++i) {
            ASSERT_EQ(dd::WhyNotAnalysable(games[i].deal), "") << games[i].where;
            batch.push_back(&games[i].deal);
        }
        const std::vector<dd::DealAnalysis> analyses = dd::AnalyseDeals(batch);
        ASSERT_EQ(analyses.size(), batch.size());
        for (std::size_t i = 0; i < analyses.size(); ++i)
            EXPECT_EQ(dd::PbnAnalysisTags(analyses[i]), games[first + i].published) << games[first + i].where;
    }
}

}  // namespace
}  // namespace boardlark
