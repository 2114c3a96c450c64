/*
 * Turns a score difference into IMPs by counting how many steps of one table its size reaches, up
 * to 24, and reads the same table back for a given IMP count.
 */
#include "rules/imps.h"

#include <iterator>

namespace boardlark {

namespace {

// The least difference in points for 1, 2, ... 24 IMPs.
constexpr std::int64_t kImpSteps[] = {20,   50,   90,   130,  170,  220,  270,  320,  370,  430,  500,  600,
                                      750,  900,  1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
constexpr int kMostImps = static_cast<int>(std::size(kImpSteps));

}  // namespace

int ImpsOfDifference(std::int64_t difference) {
    const std::int64_t points = difference < 0 ? -difference : difference;
    int imps = 0;
    while (imps < kMostImps && points >= kImpSteps[imps]) ++imps;
    return difference < 0 ? -imps : imps;
}

std::int64_t LeastDifferenceForImps(int imps) {
    if (imps <= 0) return 0;
    // Counts above 24 clamp to the top step, 4000.
    return kImpSteps[(imps > kMostImps ? kMostImps : imps) - 1];
}

}  // namespace boardlark
