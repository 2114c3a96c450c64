#pragma once
// How the plain-text, PBN and forum writers lay out their calls.
#include "lin/auction_play_scan.h"

namespace boardlark {

const CallStyle& TextCallStyle();
const CallStyle& PbnCallStyle();
const CallStyle& ForumCallStyle();

}  // namespace boardlark
