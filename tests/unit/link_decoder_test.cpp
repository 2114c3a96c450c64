// Handviewer and movie links: telling a link from lin text, decoding the lin of
// its "lin=" parameter, and refusing links that hold no lin.
#include "link/link_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "lin/input_units.h"
#include "run/conversion_run.h"
#include "test_support.h"

namespace boardlark {
namespace {

using testing::ReadFileBytes;
using testing::ScratchDir;

constexpr const char* kViewer = "https://www.bridgebase.com/tools/handviewer.html";

TEST(LooksLikeLink, WebAddressesOnly) {
    const struct {
        const char* line;
        bool link;
    } cases[] = {
        {"https://www.bridgebase.com/tools/handviewer.html?lin=pn|a|", true},
        {"http://www.bridgebase.com/tools/movie.html?lin=st||md|1,|", true},
        {"  \tHTTPS://example.org/x?lin=md|1,| \t", true},
        {"www.bridgebase.com/tools/handviewer.html?lin=pn|a|", true},
        {"https://www.bridgebase.com/tools/handviewer.html", true},
        {"pn|a,b,c,d|st||md|1S,H,D,|", false},
        {"qx|o1|md|1,|", false},
        {"st||md|1,|", false},
        {"ftp://example.org/x.lin", false},
        {"http:", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LooksLikeLink(c.line), c.link) << c.line;
}

struct DecodeCase {
    const char* name;
    std::string link;
    std::string lin;
};

class DecodeLinkCase : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeLinkCase, GivesTheLinOfTheLink) { EXPECT_EQ(DecodeLink(GetParam().link), GetParam().lin); }

INSTANTIATE_TEST_SUITE_P(
    Links, DecodeLinkCase,
    ::testing::Values(
        DecodeCase{"Plain", std::string(kViewer) + "?lin=pn|a,b,c,d|st||md|1S,H,D,|ah|Board 2|",
                   "pn|a,b,c,d|st||md|1S,H,D,|ah|Board 2|"},
        DecodeCase{"EncodedAfterAnotherParameter",
                   std::string(kViewer) + "?bbo=y&lin=pn%7CA%2CB%2CC%2CD%7Cst%7C%7Cmd%7C1S%2CH%2CD%2C%7Cah%7CBoard+2%7C",
                   "pn|A,B,C,D|st||md|1S,H,D,|ah|Board 2|"},
        DecodeCase{"EncodedInPart", std::string(kViewer) + "?lin=pn|A,B,C,D|st%7C%7Cmd%7C1S%2CH,D,|",
                   "pn|A,B,C,D|st||md|1S,H,D,|"},
        DecodeCase{"LowerCaseHex", std::string(kViewer) + "?lin=pn%7ca%2cb%7c", "pn|a,b|"},
        // "+" is a space; an encoded plus stays a plus.
        DecodeCase{"PlusAndEncodedPlus", std::string(kViewer) + "?lin=an|5%2B+hearts|nt|a+b%2b|",
                   "an|5+ hearts|nt|a b+|"},
        DecodeCase{"InvalidEscapesStay", std::string(kViewer) + "?lin=an|100%|nt|%zz%G1%4|mb|%", "an|100%|nt|%zz%G1%4|mb|%"},
        DecodeCase{"EncodedLineEnd", std::string(kViewer) + "?lin=nt|a%0Db%0A|", "nt|a\rb\n|"},
        DecodeCase{"MovieLink", "http://www.bridgebase.com/tools/movie.html?lin=st||md|3SA,|sv|o|",
                   "st||md|3SA,|sv|o|"},
        DecodeCase{"NoSchemeAndSurroundingSpaces", "  www.bridgebase.com/tools/handviewer.html?lin=md|1,|  \t",
                   "md|1,|"},
        // A parameter after the lin's closing bar ends it; a raw "&" inside the
        // lin, in an alert, does not.
        DecodeCase{"ParameterAfterTheLin", std::string(kViewer) + "?lin=pn%7CS%2CW%7C&c=9", "pn|S,W|"},
        DecodeCase{"ParameterAfterARawBar", std::string(kViewer) + "?bbo=y&lin=pn|S,W|&view_2=x&y=1", "pn|S,W|"},
        DecodeCase{"AmpersandInsideTheLin", std::string(kViewer) + "?lin=an|A&B, x&y=1|&|mb|p|",
                   "an|A&B, x&y=1|&|mb|p|"},
        DecodeCase{"HtmlEscapedAmpersand", std::string(kViewer) + "?bbo=y&amp;lin=pn|a|", "pn|a|"},
        DecodeCase{"ParameterNameInAnyCase", std::string(kViewer) + "?LIN=pn|a|", "pn|a|"},
        // Only a whole "lin=" name counts: "linurl=" and "xlin=" are others.
        DecodeCase{"LinAfterSimilarNames", std::string(kViewer) + "?xlin=1&linurl=a&lin=pn|a|", "pn|a|"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(DecodeLink, RefusesLinksWithoutLin) {
    const std::string advice = "; Boardlark does not go to the network: download the lin file first and convert that";
    const struct {
        std::string link;
        std::string message;
    } cases[] = {
        {std::string(kViewer) + "?myhand=M-5421-1602345678",
         "The link points at a hand stored on a server (myhand=) and holds no lin itself" + advice},
        {std::string(kViewer) + "?bbo=y&linurl=https://www.bridgebase.com/myhands/fetchlin.php?id=1",
         "The link points at a lin file on a server (linurl=) and holds no lin itself" + advice},
        {std::string(kViewer), "The link holds no lin (no lin= parameter)" + advice},
        {std::string(kViewer) + "?bbo=y&n=1", "The link holds no lin (no lin= parameter)" + advice},
        {std::string(kViewer) + "?lin=", "The link's lin= parameter is empty: there is no hand to convert"},
        {std::string(kViewer) + "?lin=&c=9", "The link's lin= parameter is empty: there is no hand to convert"},
    };
    for (const auto& c : cases) {
        try {
            DecodeLink(c.link);
            ADD_FAILURE() << "no error for " << c.link;
        } catch (const LinkWithoutLinError& e) {
            EXPECT_EQ(e.what(), c.message) << c.link;
        }
    }
}

// A long link with many "&" that open no parameter, bars followed by "&" that
// open none, and escapes, all in one pass.
TEST(DecodeLink, LongLinkInOnePass) {
    const int kPieces = 1 << 17;
    std::string link = std::string(kViewer) + "?bbo=y&lin=";
    std::string lin;
    for (int i = 0; i < kPieces; ++i) {
        link += "an|a&b=|&c|%7C&+%2B|";
        lin += "an|a&b=|&c||& +|";
    }
    EXPECT_EQ(DecodeLink(link + "&c=9"), lin);
}

// A hand without names gets an empty names item, so that it is read as a
// single-hand record; every other lin is handed on as it is.
TEST(LinkLin, NamelessHandsGetEmptyNames) {
    const struct {
        std::string lin;
        std::string line;
    } cases[] = {
        {"st%7C%7Cmd%7C3SA%2C%7Csv%7Co%7C", "pn|,,,|st||md|3SA,|sv|o|"},
        {"md%7C3SJ76%2C%7Cah%7CBoard+5%7C", "pn|,,,|md|3SJ76,|ah|Board 5|"},
        {"st||pn|a,b,c,d|st||md|3SA,|", "st||pn|a,b,c,d|st||md|3SA,|"},
        {"pn|a,b,c,d|st||md|3SA,|", "pn|a,b,c,d|st||md|3SA,|"},
        {"qx|o1|pn|a,b,c,d|st||md|3SA,|", "qx|o1|pn|a,b,c,d|st||md|3SA,|"},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkLin(std::string(kViewer) + "?bbo=y&lin=" + c.lin), c.line) << c.lin;
}

// ---------------------------------------------------------------- real records

// Encodes as web pages do: every byte but letters, digits and "-_.!~*'()" as
// %XX, spaces as "+" when asked.
std::string Encode(const std::string& text, bool spaceAsPlus) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// Every real single-hand record, put in a link in the ways links are written,
// decodes to the record and converts to the same output as its file.
TEST(LinkLinCorpus, RealRecordsComeBackWhole) {
    int records = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BOARDLARK_CORPUS "/real/")) {
        if (entry.path().extension() != ".lin") continue;
        const std::string record = FirstLine(ReadFileBytes(entry.path()));
        if (record.rfind("pn|", 0) != 0) continue;
        ++records;
        EXPECT_EQ(LinkLin(std::string(kViewer) + "?bbo=y&lin=" + Encode(record, false)), record) << entry.path();
        EXPECT_EQ(LinkLin(std::string(kViewer) + "?bbo=y&lin=" + Encode(record, true)), record) << entry.path();
        // Unencoded, a "+" of the record ("5+ hearts") is read as a space.
        std::string plusAsSpace = record;
        std::replace(plusAsSpace.begin(), plusAsSpace.end(), '+', ' ');
        EXPECT_EQ(LinkLin(std::string(kViewer) + "?lin=" + record), plusAsSpace) << entry.path();
    }
    EXPECT_GE(records, 12);
}

TEST(LinkLinCorpus, LinkConvertsLikeItsFile) {
    ScratchDir dir;
    const std::string file = testing::CorpusPath("real/bs_redbl_claim.lin");
    const std::string link = std::string(kViewer) + "?bbo=y&lin=" + Encode(ReadFileBytes(file), true);
    const std::string fromLink = dir.Write("link.lin", LinkLin(link));
    for (const OutputKind kind : {OutputKind::kTextFile, OutputKind::kPbnFile, OutputKind::kDeepFinesse, OutputKind::kForumFullHand, OutputKind::kLinTourney}) {
        RunOptions options;
        options.outputKind = kind;
        RunConversion(file, dir.File("file.out"), options);
        RunConversion(fromLink, dir.File("link.out"), options);
        EXPECT_EQ(ReadFileBytes(dir.File("link.out")), ReadFileBytes(dir.File("file.out"))) << KindNumber(kind);
    }
}

}  // namespace
}  // namespace boardlark
