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

// Tells what the code under test failed to keep, and aborts: a crash to the fuzzer.
[[noreturn]] void BrokenPromise(const char* what);

// The whole conversion of a lin text, as a front end runs it. The first byte
// chooses the output kind, the rotation, the play, appending and the Courier
// tag; the second the notes, the double-dummy analysis (where the build has
// it) and whether the run goes memory to memory, through files, or standard
// input to standard output; the rest is the lin text.
void ConvertEntry(const std::uint8_t* data, std::size_t size);

// The deal verifier over the text's lines.
void VerifyEntry(const std::uint8_t* data, std::size_t size);

// The text play merge over the text's lines.
void PlayMergeEntry(const std::uint8_t* data, std::size_t size);

// The single-hand rewrite of one line (given the "pn|" start it expects).
void SingleHandEntry(const std::uint8_t* data, std::size_t size);

// The link decoder over the text as a link; then the text (less its first byte,
// which chooses how much is percent-encoded) as the lin of a link, which must
// decode to the text again.
void LinkEntry(const std::uint8_t* data, std::size_t size);

#ifdef BOARDLARK_FUZZ_DD
// A conversion of the lin text with the double-dummy analysis, through the
// checking pass and the solver (an input of more than a few deals is stopped
// as Cancel stops it, before the solver is called)
// (the first byte chooses text or PBN, the rotation and the play; the second
// the notes, JSON and the route); then, for an input the run took, the deals
// its writers mark, checked as the solver takes them.
void DoubleDummyInputEntry(const std::uint8_t* data, std::size_t size);
#endif

}  // namespace boardlark::fuzz
