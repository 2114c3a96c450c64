#include "writers/output_kinds.h"

#include <iterator>

#include "writers/deep_finesse_writer.h"
#include "writers/forum_writer.h"
#include "writers/lin_writer.h"
#include "writers/pbn_writer.h"
#include "writers/text_writer.h"

namespace boardlark {

namespace {

// The lin writer is told the kind rather than the options.
void WriteLinKind(ConversionState& state, const RunOptions& options) {
    WriteLinBoard(state, options.outputKind);
}

constexpr const char* kForumButton = "&Lin to Forum";
constexpr const char* kForumHint = "Converts *.lin to BBO Forum Post";

constexpr OutputKindFacts kKinds[] = {
    {"text", "plain-text listing: hand diagram, auction grid, optional play beside the diagram",
     "Text File", "&Lin to Text", "Converts *.lin to Plain Text", "text file", true, true, false, 3, "txt",
     WriteTextBoard},
    {"pbn", "Portable Bridge Notation games with tags, deal, score, auction and play",
     "*.pbn File", "&Lin to Pbn", "Converts *.lin to *.pbn", "PBN file", false, false, false, 3, "pbn",
     WritePbnBoard},
    {"df", "Deep Finesse input: deal, contract, opening leader and the cards played",
     "Deep Finesse", "&Lin to DF", "Converts *.lin to Deep Finesse Text File", "Deep Finesse file", false, false, false,
     3, "txt", WriteDeepFinesseBoard},
    {"fullhand", "forum post [FULLHAND] tag: all four hands, then the auction",
     "Forum Post FULLHAND", kForumButton, kForumHint, "forum post", true, false, true, 3, "txt", WriteForumBoard},
    {"onehand", "forum post [ONEHAND] tag: the South hand only",
     "Forum Post ONEHAND", kForumButton, kForumHint, "forum post", true, false, true, 3, "txt", WriteForumBoard},
    {"leftdummy", "forum post [LEFTDUMMY] tag: West and South",
     "Forum Post LEFTDUMMY", kForumButton, kForumHint, "forum post", true, false, true, 3, "txt", WriteForumBoard},
    {"rightdummy", "forum post [RIGHTDUMMY] tag: East and South",
     "Forum Post RIGHTDUMMY", kForumButton, kForumHint, "forum post", true, false, true, 3, "txt", WriteForumBoard},
    {"partners-ns", "forum post [PARTNERSNS] tag: North and South",
     "Forum Post PARTNERS NS", kForumButton, kForumHint, "forum post", true, false, true, 3, "txt", WriteForumBoard},
    {"partners-ew", "forum post [PARTNERSEW] tag: West and East",
     "Forum Post PARTNERS EW", kForumButton, kForumHint, "forum post", true, false, true, 3, "txt", WriteForumBoard},
    {"tourney", "lin for uploading a tournament: board, dealer, four hands",
     "Lin File - Tournament", "&Lin Tourney", "Converts *.lin to Lin file for uploading to a tourney", "tournament lin file",
     false, false, false, 4, "_Tourney.lin", WriteLinKind},
    {"teach", "lin for a teaching table: board title, dealer, hands, vulnerability",
     "Lin File - Teaching Table", "&Lin Teaching",
     "Converts *.lin to Lin file for uploading to a teaching table", "teaching table lin file", false, false, false, 4,
     "_Teach.lin", WriteLinKind},
};

static_assert(std::size(kKinds) == kLinTeaching + 1, "one row for each output kind, in number order");

}  // namespace

std::size_t OutputKindCount() { return std::size(kKinds); }

bool IsOutputKind(int kind) { return kind >= 0 && static_cast<std::size_t>(kind) < std::size(kKinds); }

const OutputKindFacts& FactsOfKind(int kind) { return kKinds[kind]; }

int OutputKindNamed(std::string_view text) {
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        if (text == kKinds[i].commandName || text == std::to_string(i)) return static_cast<int>(i);
    }
    return -1;
}

std::string ProposeOutputName(std::string_view inputName, int outputKind) {
    const OutputKindFacts& facts = FactsOfKind(IsOutputKind(outputKind) ? outputKind : kTextFile);
    const std::size_t kept = inputName.size() > facts.endingCut ? inputName.size() - facts.endingCut : 0;
    return std::string(inputName.substr(0, kept)) + facts.ending;
}

}  // namespace boardlark
