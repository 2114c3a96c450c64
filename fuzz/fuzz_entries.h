#pragma once
// What each fuzz target does with one input. The libFuzzer targets call these,
// and the unit tests replay every input a fuzz run ever found through them, so a
// mended fault stays mended in the normal build too.
//
// Each entry throws nothing for input it rejects the ordinary way (a
// BoardlarkError); anything else that escapes, and any broken promise it checks,
// is a fault.
#include <cstddef>
#include <cstdint>

namespace boardlark::fuzz {

// The whole conversion of a lin text. The first byte chooses the output kind,
// the rotation, the play, appending and the Courier tag; the rest is the lin text.
void ConvertEntry(const std::uint8_t* data, std::size_t size);

// The deal verifier over the text's lines.
void VerifyEntry(const std::uint8_t* data, std::size_t size);

// The text play merge over the text's lines.
void PlayMergeEntry(const std::uint8_t* data, std::size_t size);

// The single-hand rewrite of one line (given the "pn|" start it expects).
void SingleHandEntry(const std::uint8_t* data, std::size_t size);

// Slots for the link decoder and the double-dummy input preparation go here,
// each with a target source beside the others and a fixtures folder of its own.

}  // namespace boardlark::fuzz
