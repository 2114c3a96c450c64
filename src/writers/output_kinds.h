#pragma once
// Everything known about the output kinds, in one table that the run, the
// command line, the window and the manual page all read: the number is the
// index, in the order of the window's output choice.
#include <cstddef>
#include <string>
#include <string_view>

#include "writers/run_options.h"
#include "lin/conversion_state.h"

namespace boardlark {

// Writes the board that the parser has just completed.
using BoardWriter = void (*)(ConversionState& state, const RunOptions& options);

struct OutputKindFacts {
    const char* commandName;     // the name after --to
    const char* purpose;         // one line in the command line's list of kinds
    const char* choiceCaption;   // the window's radio button
    const char* buttonCaption;   // the window's convert button ('&' marks the key)
    const char* buttonHint;      // the convert button's tool tip
    const char* fileNoun;        // what the output is, in the save dialog's title
    bool offersPlay;             // "Include Play" is shown
    bool offersAppend;           // "Append" is shown
    bool forumPost;              // "Use Courier Font Tag" is shown
    std::size_t endingCut;       // characters cut from the end of the input name...
    const char* ending;          // ...before this ending is added
    BoardWriter write;
};

// The number of output kinds; the kind numbers are 0 to this less one.
std::size_t OutputKindCount();

// True for the number of a kind in the table.
bool IsOutputKind(int kind);

// The facts of a kind; the number must be one that IsOutputKind accepts.
const OutputKindFacts& FactsOfKind(int kind);

// The kind whose command name or number is the text, or -1.
int OutputKindNamed(std::string_view text);

// The output name proposed for an input name: characters are cut from the end
// by count, whatever they are. A number outside the table gets the text ending.
std::string ProposeOutputName(std::string_view inputName, int outputKind);

}  // namespace boardlark
