#include "base/text_search.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace boardlark
