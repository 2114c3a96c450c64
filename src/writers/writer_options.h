#pragma once
// What the writers read of a run's options.

namespace boardlark {

// Output kinds, in the order of the window's output choice; the table of kinds
// (output_kinds.h) holds every fact of each.
enum class OutputKind {
    kTextFile,
    kPbnFile,
    kDeepFinesse,
    kForumFullHand,
    kForumOneHand,
    kForumLeftDummy,
    kForumRightDummy,
    kForumPartnersNS,
    kForumPartnersEW,
    kLinTourney,
    kLinTeaching,
    kJson,
};

struct WriterOptions {
    OutputKind outputKind = OutputKind::kDeepFinesse;
    int rotation = 0;        // internal seat shown as South: 0 South, 1 West, 2 North, 3 East
    bool courierTag = true;  // forum posts wrapped in a Courier font tag
    bool includePlay = false;
    bool notes = false;      // alert explanations and commentary kept (the kinds that offer notes)

    // The rotation, a number outside 0 to 3 taken as South.
    int ShownRotation() const { return rotation >= 0 && rotation <= 3 ? rotation : 0; }
};

}  // namespace boardlark
