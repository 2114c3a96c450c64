#pragma once
// The double-dummy analysis of one run. When the options ask for it, the
// writers write through an output that waits for the solver and puts each
// deal's analysis at the spot its writer marked; otherwise nothing changes.
#include <functional>
#include <memory>

#include "run/run_options.h"
#include "writers/kind_writer.h"

namespace boardlark {

// True when this build carries the double-dummy analysis.
bool IsDoubleDummyAvailable();

class RunAnalysis {
public:
    // An analysis that spans several conversion states, written to output,
    // when options.doubleDummy is set; throws BoardlarkError when the build
    // has no analysis. dealsToAnalyse is the total the progress counts
    // towards (see DealsToAnalyse).
    RunAnalysis(const RunOptions& options, TextSink& output, int dealsToAnalyse);
    // Where the run's writer writes: through the analysis when the run
    // analyses deals, else straight to the output.
    WriterOutput WritersOutput();
    // The writer has written a whole board.
    void EndBoard();
    // A run that failed part-way still gets out what its writers had written.
    ~RunAnalysis();
    RunAnalysis(const RunAnalysis&) = delete;
    RunAnalysis& operator=(const RunAnalysis&) = delete;

    // Analyses the deals still waiting and writes everything out; what is
    // written after it (the end of a document) goes straight on.
    void Finish();
    // After a failed run: the whole boards go out, the board cut short stays
    // out, and what is written after it goes straight on. Never throws.
    void FinishAfterFailure();

private:
    struct Deferred;
    TextSink& output_;
    std::unique_ptr<Deferred> deferred_;
};

// Counts the distinct deals a run's writers hand to the solver: convert runs
// the writers with the tally given as their analysis. A failure of the run
// counts the deals before it; only Cancel is thrown on.
int DealsToAnalyse(const std::function<void(AnalysisSlots& tally)>& convert);

}  // namespace boardlark
