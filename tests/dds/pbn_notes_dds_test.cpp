// PBN games written with the notes kept, read back as a PBN reader reads them:
// tags (Note tags among them), brace and rest-of-line commentary, note
// references. Real vugraph files keep every explanation and every remark,
// the solver library still reads every deal, and once the notes are taken
// out the games are those written without them.
#include <gtest/gtest.h>

#include <dds/dll.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "run/conversion_run.h"
#include "base/text_io.h"
#include "../unit/test_support.h"
#include "pbn_values.h"

namespace boardlark {
namespace {

struct Game {
    std::map<std::string, std::string> tags;  // the last value of each tag
    std::vector<std::string> notes;           // Note tag values, in order
    std::vector<std::string> comments;
    std::vector<std::string> tokens;          // auction and play, in order
};

using testing::Unescaped;

// A tag line: '[', the name, a space, the value in quotes with '\' escapes, ']'.
bool ReadTag(std::string_view line, Game& game) {
    if (line.size() < 5 || line.front() != '[' || line.substr(line.size() - 2) != "\"]") return false;
    const std::size_t space = line.find(" \"");
    if (space == std::string_view::npos) return false;
    const std::string name(line.substr(1, space - 1));
    const std::string value = Unescaped(line.substr(space + 2, line.size() - space - 4));
    if (name == "Note") game.notes.push_back(value);
    game.tags[name] = value;
    return true;
}

std::vector<Game> ReadGames(const std::string& text) {
    std::vector<Game> games(1);
    bool inBraces = false;
    std::string comment;
    for (const std::string& line : SplitLines(text, false)) {
        Game& game = games.back();
        if (!inBraces && line == "*") {
            games.emplace_back();
            continue;
        }
        if (!inBraces && ReadTag(line, game)) continue;
        std::string token;
        const auto endToken = [&] {
            if (!token.empty()) game.tokens.push_back(token);
            token.clear();
        };
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (inBraces) {
                if (c == '}') {
                    game.comments.push_back(comment);
                    comment.clear();
                    inBraces = false;
                } else {
                    comment.push_back(c);
                }
            } else if (c == '{') {
                endToken();
                inBraces = true;
            } else if (c == ';') {
                endToken();
                game.comments.push_back(line.substr(i + 1));
                break;
            } else if (c == ' ') {
                endToken();
            } else {
                token.push_back(c);
            }
        }
        endToken();
        if (inBraces) comment += '\n';
    }
    games.pop_back();  // what follows the last "*"
    return games;
}

bool IsNoteReference(const std::string& token) {
    return token.size() >= 3 && token.front() == '=' && token.back() == '=';
}

std::string WithoutAlertMarks(std::string token) {
    token.erase(std::remove(token.begin(), token.end(), '!'), token.end());
    return token;
}

std::vector<Game> Convert(const std::string& file, bool notes, int& boards) {
    testing::ScratchDir scratch;
    RunOptions options;
    options.outputKind = OutputKind::kPbnFile;
    options.notes = notes;
    boards = RunConversion(testing::CorpusPath("real/" + file), scratch.File("out.pbn"), options).boardsWritten;
    return ReadGames(ReadWholeFile(scratch.File("out.pbn")));
}

struct VugraphFile {
    const char* name;
    int alertsWithText;  // "an|" items with more than spaces
    int remarks;         // "nt|" items
};

TEST(PbnNotesAcceptance, RealVugraphFilesKeepEveryNoteAndReadBack) {
    SetMaxThreads(0);
    for (const VugraphFile& file : {VugraphFile{"bb_usbf_lf.lin", 16, 549}, VugraphFile{"ab_largest.lin", 22, 872}}) {
        SCOPED_TRACE(file.name);
        int boards = 0;
        int boardsWithout = 0;
        const std::vector<Game> games = Convert(file.name, true, boards);
        const std::vector<Game> without = Convert(file.name, false, boardsWithout);
        ASSERT_EQ(static_cast<int>(games.size()), boards);
        ASSERT_EQ(games.size(), without.size());

        int notes = 0;
        int comments = 0;
        for (std::size_t g = 0; g < games.size(); ++g) {
            const Game& game = games[g];
            SCOPED_TRACE("game " + std::to_string(g + 1));
            notes += static_cast<int>(game.notes.size());
            comments += static_cast<int>(game.comments.size());
            // Notes are numbered from 1 in each game; a reference names one of them.
            for (std::size_t n = 0; n < game.notes.size(); ++n)
                EXPECT_EQ(game.notes[n].rfind(std::to_string(n + 1) + ":", 0), 0u) << game.notes[n];
            std::vector<std::string> tokens;
            for (const std::string& token : game.tokens) {
                if (!IsNoteReference(token)) {
                    tokens.push_back(WithoutAlertMarks(token));
                    continue;
                }
                const int number = std::stoi(token.substr(1, token.size() - 2));
                EXPECT_TRUE(number >= 1 && number <= static_cast<int>(game.notes.size())) << token;
            }
            std::vector<std::string> tokensWithout;
            for (const std::string& token : without[g].tokens) tokensWithout.push_back(WithoutAlertMarks(token));
            EXPECT_EQ(tokens, tokensWithout);
            std::map<std::string, std::string> tags = game.tags;
            tags.erase("Note");
            EXPECT_EQ(tags, without[g].tags);

            // The solver library's PBN reader takes the deal as written.
            dealPBN deal{};
            deal.trump = 4;
            std::strncpy(deal.remainCards, game.tags.at("Deal").c_str(), sizeof(deal.remainCards) - 1);
            futureTricks result{};
            EXPECT_EQ(SolveBoardPBN(deal, 1, 1, 1, &result, 0), RETURN_NO_FAULT) << game.tags.at("Deal");
        }
        EXPECT_EQ(notes, file.alertsWithText);
        EXPECT_EQ(comments, file.remarks);
    }
}

}  // namespace
}  // namespace boardlark
