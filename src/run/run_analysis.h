#pragma once
// The double-dummy analysis of one run. When the options ask for it, the
// writers write through an output that waits for the solver and puts each
// deal's analysis at the spot its writer marked; otherwise nothing changes.
#include <functional>
#include <memory>

#include "run/run_options.h"
#include "lin/conversion_state.h"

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
    // Hooks the analysis into state.OutFile and state.Analysis; each state of
    // the run is attached in turn.
    void Attach(ConversionState& state);
    // A run that failed part-way still gets out what its writers had written.
    ~RunAnalysis();
    RunAnalysis(const RunAnalysis&) = delete;
    RunAnalysis& operator=(const RunAnalysis&) = delete;

    // Analyses the deals still waiting and writes everything out.
    void Finish();

private:
    struct Deferred;
    std::unique_ptr<Deferred> deferred_;
};

// Counts the distinct deals a run's writers hand to the solver: convert runs
// the writers with the hook given, which attaches the count to each state. A
// failure of the run counts the deals before it; only Cancel is thrown on.
int DealsToAnalyse(const std::function<void(const std::function<void(ConversionState&)>& attach)>& convert);

}  // namespace boardlark
