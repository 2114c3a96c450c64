// The board shelf natively (and so under the sanitizers): every board of
// every real file, written again alone, is the line the JSON kind's document
// holds for it; the facts come one a board; an input the checking pass
// refuses is refused with the conversion's message, keeping no board.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "memory_run.h"
#include "run/board_shelf.h"
#include "test_support.h"

namespace boardlark {
namespace {

RunOptions JsonRun() {
    RunOptions options;
    options.outputKind = OutputKind::kJson;
    return options;
}

// The document's board lines, each without the comma that follows it.
std::vector<std::string> BoardLinesOf(const std::string& document) {
    std::vector<std::string> boards;
    std::size_t start = document.find('\n');  // past the opening line
    while (start != std::string::npos && start + 1 < document.size()) {
        const std::size_t end = document.find('\n', start + 1);
        std::string line = document.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        if (!line.empty() && line.front() == '{') {
            if (line.back() == ',') line.pop_back();
            boards.push_back(line);
        }
        start = end;
    }
    return boards;
}

// The boards of a batch of facts: the outer array's members.
int BoardsInBatch(std::string_view batch) {
    int boards = 0;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const char c = batch[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[') {
            if (++depth == 2) ++boards;
        } else if (c == ']') {
            --depth;
        }
    }
    return boards;
}

TEST(BoardShelf, EveryBoardOfEveryRealFileWrittenAloneIsItsLineOfTheDocument) {
    for (const std::string& file : testing::RealCorpusFiles()) {
        const std::string lin = testing::ReadFileBytes(file);
        std::string document;
        try {
            document = testing::ConvertInMemory(lin, JsonRun()).text;
        } catch (const BoardlarkError&) {
            continue;  // the failing inputs: below
        }
        const std::vector<std::string> expected = BoardLinesOf(document);
        BoardShelf shelf;
        int facts = 0;
        shelf.Read(RunInput::FromText(file, lin), JsonRun(), [&facts](std::string_view batch) { facts += BoardsInBatch(batch); });
        ASSERT_EQ(shelf.Count(), static_cast<int>(expected.size())) << file;
        EXPECT_EQ(facts, shelf.Count()) << file;
        for (int i = 0; i < shelf.Count(); ++i) EXPECT_EQ(shelf.BoardJson(i, JsonRun()), expected[static_cast<std::size_t>(i)]) << file << " board " << i;
        if (!expected.empty()) {
            EXPECT_EQ(shelf.EventJson(), document.substr(0, document.find('\n')) + "]}") << file;
        }
    }
}

TEST(BoardShelf, AnInputTheCheckingPassRefusesIsRefusedAlike) {
    const std::string lin = "vg|Cup,Final,I,1,2,Owls,0,Larks,0|\nqx|o1|md|3S54HAJDAKQJ73CAKQ,SK8H85DT52CJ97642,SA762HKQTD986C853,|sv|o|\n"
                            "qx|oX|md|3S54HAJDAKQJ73CAKQ,SK8H85DT52CJ97642,SA762HKQTD986C853,|sv|o|\n";
    std::string conversionMessage;
    try {
        testing::ConvertInMemory(lin, JsonRun());
    } catch (const BoardlarkError& error) {
        conversionMessage = error.message();
    }
    ASSERT_FALSE(conversionMessage.empty());
    BoardShelf shelf;
    try {
        shelf.Read(RunInput::FromText("the test input", lin), JsonRun(), [](std::string_view) {});
        ADD_FAILURE() << "the shelf read an input the conversion refuses";
    } catch (const BoardlarkError& error) {
        EXPECT_EQ(error.message(), conversionMessage);
    }
    EXPECT_EQ(shelf.Count(), 0);
    EXPECT_EQ(shelf.EventJson(), "");
}

}  // namespace
}  // namespace boardlark
