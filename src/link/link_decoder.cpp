/*
 * Takes the lin text out of a web link's lin= query parameter. LooksLikeLink spots links by their
 * start; DecodeLink trims the line, finds lin= after the query's '?', cuts off any parameter that
 * follows the value and percent-decodes what is left. A link with no lin= or an empty one throws
 * LinkWithoutLinError, whose message tells apart links that name a server file (linurl=) or a
 * stored hand (myhand=).
 */
#include "link/link_decoder.h"

#include "base/ascii.h"

namespace boardlark {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == kNone) return {};
    // first was found, so a last non-blank character exists and the length is at least one.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (UpperAscii(text[i]) != UpperAscii(prefix[i])) return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsParameterNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsParameterSeparator(char c) { return c == '?' || c == '&' || c == ';'; }

// Position of the value of the query parameter named `name` (given with its
// "="), npos when the query has none. Names are matched in any letter case.
std::size_t ParameterValueAt(std::string_view link, std::size_t queryAt, std::string_view name) {
    for (std::size_t at = queryAt; at < link.size(); ++at) {
        // The name must follow '?', '&' or ';', so "xlin=" does not match lin=; the scan starts at
        // the '?' itself so the first parameter is found too.
        if (IsParameterSeparator(link[at]) && StartsWithNoCase(link.substr(at + 1), name)) {
            return at + 1 + name.size();
        }
    }
    return kNone;
}

// Whether the lin value ends just before the "&" at position at: the "&" stands
// first (an empty lin) or right after a bar, raw or encoded, and opens a
// parameter ("name=").
bool OpensTrailingParameter(std::string_view value, std::size_t at) {
    // The bar may be raw or encoded as "%7C" (either letter case), since the value has not been
    // decoded yet.
    const bool afterBar = at == 0 || (at >= 1 && value[at - 1] == '|') ||
                          (at >= 3 && value[at - 3] == '%' && value[at - 2] == '7' && UpperAscii(value[at - 1]) == 'C');
    if (!afterBar) return false;
    std::size_t end = at + 1;
    while (end < value.size() && IsParameterNameChar(value[end])) ++end;
    // At least one name character must follow the '&' and an '=' must close it: in "...|pg||&v=3"
    // the value ends before "&v"; an '&' inside a value, as in "an|A&K|", is kept.
    return end > at + 1 && end < value.size() && value[end] == '=';
}

// The lin value up to a parameter that follows it, if any.
std::string_view CutTrailingParameters(std::string_view value) {
    // Every '&' is tried in turn; the first one that opens a parameter ends the value.
    for (std::size_t at = value.find('&'); at != kNone; at = value.find('&', at + 1)) {
        if (OpensTrailingParameter(value, at)) return value.substr(0, at);
    }
    return value;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // '+' is a space, as in form encoding.
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && at + 2 < text.size() && HexValue(text[at + 1]) >= 0 && HexValue(text[at + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
            at += 2;
        } else {
            out += c;
        }
    }
    return out;
}

[[noreturn]] void RefuseLinkWithoutLin(std::string_view link, std::size_t queryAt) {
    constexpr std::string_view kAdvice =
        "; Boardlark does not go to the network: download the lin file first and convert that";
    std::string what;
    if (queryAt != kNone && ParameterValueAt(link, queryAt, "linurl=") != kNone) {
        what = "The link points at a lin file on a server (linurl=) and holds no lin itself";
    } else if (queryAt != kNone && ParameterValueAt(link, queryAt, "myhand=") != kNone) {
        what = "The link points at a hand stored on a server (myhand=) and holds no lin itself";
    } else {
        what = "The link holds no lin (no lin= parameter)";
    }
    throw LinkWithoutLinError(what + std::string(kAdvice));
}

}  // namespace

bool LooksLikeLink(std::string_view line) {
    const std::string_view text = TrimSpaces(line);
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://") || StartsWithNoCase(text, "www.");
}

std::string DecodeLink(std::string_view line) {
    const std::string_view link = TrimSpaces(line);
    const std::size_t queryAt = link.find('?');
    // A link with no '?' has no query and is refused at once.
    const std::size_t valueAt = queryAt == kNone ? kNone : ParameterValueAt(link, queryAt, "lin=");
    if (valueAt == kNone) RefuseLinkWithoutLin(link, queryAt);
    std::string lin = PercentDecode(CutTrailingParameters(link.substr(valueAt)));
    // "lin=&v=1" cuts to nothing: the '&' at position 0 opens a parameter.
    if (lin.empty()) throw LinkWithoutLinError("The link's lin= parameter is empty: there is no hand to convert");
    return lin;
}

}  // namespace boardlark
