#pragma once
// Everything known about the output kinds, in one table that the run, the
// command line, the window and the manual page all read: one row a kind, in
// the order of the window's output choice (the kind's number).
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "lin/conversion_state.h"
#include "writers/kind_writer.h"
#include "writers/writer_options.h"

namespace boardlark {

// A hand a forum post shows, by displayed position.
enum class ShownHand { North, East, South, West };

// The tag of a forum post and the hands it shows, in order.
struct ForumTag {
    std::string_view opening;
    std::array<ShownHand, 4> hands;
    int handCount;
    std::string_view closing;
};

// The lin a lin kind writes.
enum class LinVariant { kNone, kTourney, kTeaching };

struct OutputKindFacts {
    OutputKind kind;
    const char* commandName;    // the name after --to
    const char* purpose;        // one line in the command line's list of kinds
    const char* use;            // what the output is for, in the page's list of kinds
    const char* choiceCaption;  // the window's radio button
    const char* buttonCaption;  // the window's convert button ('&' marks the key)
    const char* buttonHint;     // the convert button's tool tip
    const char* fileNoun;       // what the output is, in the save dialog's title
    bool mergesPlay;            // with the play, each board's play goes beside its diagram
    std::size_t endingCut;      // characters cut from the end of the input name...
    const char* ending;         // ...before this ending is added
    const ForumTag* forumTag;   // the forum post kinds' tag; nullptr for the others
    LinVariant linVariant;
    MakeKindWriter makeWriter;  // the kind's writer for one run
};

inline constexpr std::size_t kOutputKindCount = 12;

// The writer of the options' kind for one run, writing to output.
std::unique_ptr<KindWriter> MakeWriterOfKind(const WriterOptions& options, const WriterOutput& output);

// The kind's number: its place in the table and in the window's choice.
constexpr int KindNumber(OutputKind kind) { return static_cast<int>(kind); }

// A set of kinds: those an option goes with.
class KindSet {
public:
    constexpr KindSet(std::initializer_list<OutputKind> kinds) {
        for (const OutputKind kind : kinds) bits_ |= Bit(kind);
    }
    static constexpr KindSet All() { return KindSet(~std::uint32_t{0}); }
    constexpr KindSet Without(OutputKind kind) const { return KindSet(bits_ & ~Bit(kind)); }
    constexpr bool Has(OutputKind kind) const { return (bits_ & Bit(kind)) != 0; }

private:
    constexpr explicit KindSet(std::uint32_t bits) : bits_(bits) {}
    static constexpr std::uint32_t Bit(OutputKind kind) { return std::uint32_t{1} << KindNumber(kind); }
    std::uint32_t bits_ = 0;
};

// Every kind, in number order.
const std::array<OutputKindFacts, kOutputKindCount>& AllOutputKinds();

const OutputKindFacts& FactsOfKind(OutputKind kind);

// The kind of a number; none for a number outside the table.
std::optional<OutputKind> KindOfNumber(int number);

// The kind whose command name or number is the text; none when no kind is.
std::optional<OutputKind> OutputKindNamed(std::string_view text);

// The command names of the kinds in the set, as "text and pbn".
std::string CommandNamesOfKinds(KindSet kinds);

// The output name proposed for an input name: characters are cut from the end
// by count, whatever they are. Without a kind the text ending is used.
std::string ProposeOutputName(std::string_view inputName, std::optional<OutputKind> outputKind);

}  // namespace boardlark
