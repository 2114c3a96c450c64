#pragma once
// The options of one conversion run: what the writers read, what the run
// itself does with its output, and the observer of the run.
#include "base/run_observer.h"
#include "writers/output_kinds.h"
#include "writers/writer_options.h"

namespace boardlark {

struct RunOptions : WriterOptions {
    bool append = false;
    // Double-dummy analysis of every complete deal (the kinds that take it).
    bool doubleDummy = false;
    RunObserver observer;

    // Whether the output goes after the file's earlier text: never for a kind
    // that writes one document a run, whatever the window's hidden box holds.
    bool Appends() const;
    // Whether the plain text's play goes beside its diagram.
    bool MergesPlay() const { return includePlay && FactsOfKind(outputKind).mergesPlay; }
};

}  // namespace boardlark
