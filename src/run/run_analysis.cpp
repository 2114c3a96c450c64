#include "run/run_analysis.h"

#include <utility>

#include "base/errors.h"

#ifdef BOARDLARK_WITH_DD
#include "dd/deferred_analysis.h"
#endif

namespace boardlark {

#ifdef BOARDLARK_WITH_DD

struct RunAnalysis::Deferred {
    Deferred(TextSink& out, std::function<void(int)> progress) : output(out, std::move(progress)) {}
    dd::DeferredAnalysisOutput output;
    bool finished = false;
};

bool IsDoubleDummyAvailable() { return true; }

RunAnalysis::RunAnalysis(const RunOptions& options, ConversionState& state)
    : RunAnalysis(options, *state.OutFile) {
    Attach(state);
}

RunAnalysis::RunAnalysis(const RunOptions& options, TextSink& output) {
    if (!options.doubleDummy) return;
    deferred_ = std::make_unique<Deferred>(output, options.observer.reportAnalysisProgress);
}

void RunAnalysis::Attach(ConversionState& state) {
    if (!deferred_) return;
    state.OutFile = &deferred_->output;
    state.Analysis = &deferred_->output;
}

RunAnalysis::~RunAnalysis() {
    if (deferred_ && !deferred_->finished) deferred_->output.FinishAfterFailure();
}

void RunAnalysis::Finish() {
    if (!deferred_) return;
    deferred_->finished = true;
    deferred_->output.Finish();
}

#else

struct RunAnalysis::Deferred {};

bool IsDoubleDummyAvailable() { return false; }

RunAnalysis::RunAnalysis(const RunOptions& options, ConversionState&) {
    if (options.doubleDummy) throw BoardlarkError("Double-dummy analysis is not available in this build");
}
RunAnalysis::RunAnalysis(const RunOptions& options, TextSink&) {
    if (options.doubleDummy) throw BoardlarkError("Double-dummy analysis is not available in this build");
}
void RunAnalysis::Attach(ConversionState&) {}

RunAnalysis::~RunAnalysis() = default;

void RunAnalysis::Finish() {}

#endif

}  // namespace boardlark
