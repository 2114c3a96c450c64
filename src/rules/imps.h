#pragma once
// The IMP scale of team matches: a difference of two North-South scores of
// the same deal turned into international match points.
#include <cstdint>

namespace boardlark {

// The IMPs won by the side whose score is the higher by `difference` points;
// negative when difference is (the scale is the same both ways).
int ImpsOfDifference(std::int64_t difference);

// The least difference that gives `imps` IMPs (1 to 24), 0 for 0 IMPs: the
// scale as a table, for a page that shows it.
std::int64_t LeastDifferenceForImps(int imps);

}  // namespace boardlark
