#include "base/text_search.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace boardlark {
namespace {

// FindText looks at the first characters by hand and hands the rest to memchr;
// its answer must be that of a plain search from every start, for keys near,
// at and past the seam between the two, for keys led by bars, at the very end
// of the text and not there at all.
TEST(FindTextTest, AgreesWithPlainSearchFromEveryStart) {
    const std::string text =
        "pc|S4|pc|h2|mb|1N!|an|15-17|pg||pc|DA|mb|p|nt|x|||pc|C3|pg||md|3SAKQHT,,,|pc|";
    const std::string_view needles[] = {"pc|", "|pg|", "mb|", "|md|", "|", "||", "x", "pc|C3|", "|pc|",
                                        "zz",  "3SAKQHT,,,|pc|", "|pc|DA|mb|p|nt|x|||pc|C3|pg||md|"};
    for (const std::string_view needle : needles) {
        for (std::size_t from = 0; from <= text.size() + 1; ++from) {
            const std::size_t expected =
                from > text.size() ? std::string_view::npos : std::string_view(text).find(needle, from);
            EXPECT_EQ(FindText(text, needle, from), expected) << "needle " << needle << " from " << from;
        }
    }
    EXPECT_EQ(FindText(text, "", 5), 5u);
    EXPECT_EQ(FindText("", "pc|"), std::string_view::npos);
}

// FindItemKeys and HoldsAnyItemKey look sixteen places at a time and end with
// a window that overlaps the one before: every key found must be where
// FindItemKey finds it alone, for every length of text (so every key stands at every place of a
// window, at the seam and in the last window), with keys absent, found twice,
// or sharing their second letter with other items ("pg|", "sd|").
TEST(FindTextTest, ItemKeysFoundTogetherAsEachAlone) {
    const std::string text =
        "pn|a,b|qx|o1|st||md|3SAKQ,HT,,|sv|o|mb|2d|pg||sd|pc|DA|vg|x|rs|3NN=|qx|c1|md|1S2,,,|x|";
    constexpr std::array<ItemKey, 5> keys{{{'v', 'g'}, {'r', 's'}, {'q', 'x'}, {'m', 'd'}, {'z', 'z'}}};
    for (std::size_t length = 0; length <= text.size(); ++length) {
        for (std::size_t start = 0; start + length <= text.size(); start += 7) {
            const std::string_view part = std::string_view(text).substr(start, length);
            const std::array<std::size_t, 5> found = FindItemKeys(part, keys);
            bool anyAlone = false;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const std::size_t alone = FindItemKey(part, keys[k].first, keys[k].second);
                EXPECT_EQ(found[k], alone) << keys[k].first << keys[k].second << " in '" << part << "'";
                anyAlone = anyAlone || alone != std::string_view::npos;
            }
            EXPECT_EQ(HoldsAnyItemKey(part, keys), anyAlone) << "'" << part << "'";
            // The same for one key at a time (the first window and the last).
            for (const ItemKey& key : keys)
                EXPECT_EQ(HoldsAnyItemKey(part, std::array<ItemKey, 1>{key}),
                          FindItemKey(part, key.first, key.second) != std::string_view::npos);
        }
    }
}

}  // namespace
}  // namespace boardlark
