#pragma once
// Handviewer and movie links: a BBO page address whose "lin=" parameter carries
// the lin of a hand (or of a whole match), percent-encoded in whole, in part or
// not at all. The decoder only reads the text of the link; it never goes to the
// network, so a link that names a hand or a file on a server is refused.
#include <string>
#include <string_view>

#include "base/errors.h"

namespace boardlark {

// A link that carries no lin of its own.
class LinkWithoutLinError : public BoardlarkError {
public:
    using BoardlarkError::BoardlarkError;
};

// True when the line, less surrounding spaces and tabs, is a web address: it
// begins "http://", "https://" or "www." (in any letter case). Lin lines begin
// with a two-letter key and a bar, so no lin line is taken for a link. Any host
// and any page count: whether the address carries a lin is for DecodeLink to say.
bool LooksLikeLink(std::string_view line);

// The lin of the link's "lin=" parameter, decoded: each "+" becomes a space,
// then each "%" and two hex digits becomes that byte ("%2B" gives a "+" that
// stays); a "%" not followed by two hex digits stays as it is.
//
// The parameter is found after the "?" of the address, at the start of the
// query or after a "&" or ";" ("&amp;" copied from a web page ends in ";").
// Its value runs to the end of the line, because lin text may hold a raw "&" in
// an alert; only a parameter that follows the lin's closing bar ("|&c=9" or
// "%7C&c=9": a "&", a name of letters, digits or "_", and "=") ends it early.
//
// Throws LinkWithoutLinError when the address has no "lin=" parameter or an
// empty one; the message names what the link points at when it is a hand or a
// file on a server ("myhand=", "linurl=").
std::string DecodeLink(std::string_view line);

}  // namespace boardlark
