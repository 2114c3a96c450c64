#include "window/option_places.h"

#include <array>

namespace boardlark {

namespace {

using O = RunOption;

// In number order. The controls stand side by side without overlap where a
// kind shows both; the Courier and the double-dummy boxes share a place, as
// no kind shows both.
constexpr std::array<OptionPlace, kRunOptionCount> kPlaces = {{
    {O::kSeat, "rgRotate", {8, 224, 185, 90}},
    {O::kPlay, "cbPlay", {16, 320, 92, 17}},
    {O::kAppend, "cbAppend", {112, 320, 81, 17}},
    {O::kCourier, "cbCourier", {16, 336, 137, 17}},
    {O::kDoubleDummy, "cbDoubleDummy", {16, 336, 104, 17}},
    {O::kNotes, "cbNotes", {120, 336, 73, 17}},
}};

constexpr bool PlacesInNumberOrder() {
    for (std::size_t i = 0; i < kPlaces.size(); ++i)
        if (OptionNumber(kPlaces[i].option) != i) return false;
    return true;
}
static_assert(PlacesInNumberOrder(), "one place for each option, in number order");

}  // namespace

const OptionPlace& PlaceOfOption(RunOption option) { return kPlaces[OptionNumber(option)]; }

}  // namespace boardlark
