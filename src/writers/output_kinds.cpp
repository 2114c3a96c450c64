/*
 * Holds one constant table with a row of facts for each output kind: names, captions, file
 * endings, forum tag, lin variant and the factory of the kind's writer. Compile-time checks keep
 * row i the row of kind number i, so lookups by kind simply index the table. The other functions
 * read the same rows to resolve command-line text to a kind, list kinds in prose, make the run's
 * writer and propose an output file name.
 */
#include "writers/output_kinds.h"

#include <vector>

#include "writers/deep_finesse_writer.h"
#include "writers/forum_writer.h"
#include "writers/json_writer.h"
#include "writers/lin_writer.h"
#include "writers/pbn_writer.h"
#include "writers/text_writer.h"

namespace boardlark {

namespace {

using K = OutputKind;
using H = ShownHand;

// Array slots past the listed hands are value-initialized to North, so handCount, not the array,
// tells how many hands there are.
constexpr ForumTag kFullHand{"[FULLHAND=", {H::North, H::West, H::East, H::South}, 4, "][/FULLHAND]"};
constexpr ForumTag kOneHand{"[ONEHAND=", {H::South}, 1, "][/ONEHAND]"};
constexpr ForumTag kLeftDummy{"[LEFTDUMMY=", {H::West, H::South}, 2, "][/LEFTDUMMY]"};
constexpr ForumTag kRightDummy{"[RIGHTDUMMY=", {H::East, H::South}, 2, "][/RIGHTDUMMY]"};
constexpr ForumTag kPartnersNS{"[PARTNERSNS=", {H::North, H::South}, 2, "][/PARTNERSNS]"};
constexpr ForumTag kPartnersEW{"[PARTNERSEW=", {H::West, H::East}, 2, "][/PARTNERSEW]"};

// All five forum kinds share this button caption and hint.
constexpr const char* kForumButton = "&Lin to Forum";
constexpr const char* kForumHint = "Converts *.lin to BBO Forum Post";

// One row a kind, in number order. The flag: mergesPlay. Which options go
// with which kinds is told by the table of options (run/option_table).
constexpr std::array<OutputKindFacts, kOutputKindCount> kKinds = {{
    {K::kTextFile, "text", "plain-text listing: hand diagram, auction grid, optional play beside the diagram",
     "to read or print: hand diagrams with the auction and, if chosen, the play",
     "Text File", "&Lin to Text", "Converts *.lin to Plain Text", "text file", true, 3, "txt",
     nullptr, LinVariant::kNone, MakeBoardByBoardWriter<WriteTextBoard>},
    {K::kPbnFile, "pbn", "Portable Bridge Notation games with tags, deal, score, auction and play",
     "for other bridge programs, databases and double-dummy solvers",
     "*.pbn File", "&Lin to Pbn", "Converts *.lin to *.pbn", "PBN file", false, 3, "pbn",
     nullptr, LinVariant::kNone, MakeBoardByBoardWriter<WritePbnBoard>},
    {K::kDeepFinesse, "df", "Deep Finesse input: deal, contract, opening leader and the cards played",
     "to play the deals through in the Deep Finesse analyser",
     "Deep Finesse", "&Lin to DF", "Converts *.lin to Deep Finesse Text File", "Deep Finesse file", false,
     3, "txt", nullptr, LinVariant::kNone, MakeBoardByBoardWriter<WriteDeepFinesseBoard>},
    {K::kForumFullHand, "fullhand", "forum post [FULLHAND] tag: all four hands, then the auction",
     "to post on the Bridge Base Online forums, all four hands shown",
     "Forum Post FULLHAND", kForumButton, kForumHint, "forum post", false, 3, "txt", &kFullHand,
     LinVariant::kNone, MakeBoardByBoardWriter<WriteForumBoard>},
    {K::kForumOneHand, "onehand", "forum post [ONEHAND] tag: the South hand only",
     "to post on the Bridge Base Online forums, South's hand alone",
     "Forum Post ONEHAND", kForumButton, kForumHint, "forum post", false, 3, "txt", &kOneHand,
     LinVariant::kNone, MakeBoardByBoardWriter<WriteForumBoard>},
    {K::kForumLeftDummy, "leftdummy", "forum post [LEFTDUMMY] tag: West and South",
     "to post on the Bridge Base Online forums, West (as dummy) and South",
     "Forum Post LEFTDUMMY", kForumButton, kForumHint, "forum post", false, 3, "txt", &kLeftDummy,
     LinVariant::kNone, MakeBoardByBoardWriter<WriteForumBoard>},
    {K::kForumRightDummy, "rightdummy", "forum post [RIGHTDUMMY] tag: East and South",
     "to post on the Bridge Base Online forums, East (as dummy) and South",
     "Forum Post RIGHTDUMMY", kForumButton, kForumHint, "forum post", false, 3, "txt", &kRightDummy,
     LinVariant::kNone, MakeBoardByBoardWriter<WriteForumBoard>},
    {K::kForumPartnersNS, "partners-ns", "forum post [PARTNERSNS] tag: North and South",
     "to post on the Bridge Base Online forums, North and South",
     "Forum Post PARTNERS NS", kForumButton, kForumHint, "forum post", false, 3, "txt", &kPartnersNS,
     LinVariant::kNone, MakeBoardByBoardWriter<WriteForumBoard>},
    {K::kForumPartnersEW, "partners-ew", "forum post [PARTNERSEW] tag: West and East",
     "to post on the Bridge Base Online forums, West and East",
     "Forum Post PARTNERS EW", kForumButton, kForumHint, "forum post", false, 3, "txt", &kPartnersEW,
     LinVariant::kNone, MakeBoardByBoardWriter<WriteForumBoard>},
    {K::kLinTourney, "tourney", "lin for uploading a tournament: board, dealer, four hands",
     "to upload the deals for a Bridge Base Online tournament",
     "Lin File - Tournament", "&Lin Tourney", "Converts *.lin to Lin file for uploading to a tourney", "tournament lin file",
     false, 4, "_Tourney.lin", nullptr, LinVariant::kTourney, MakeBoardByBoardWriter<WriteLinBoard>},
    {K::kLinTeaching, "teach", "lin for a teaching table: board title, dealer, hands, vulnerability",
     "to load the deals at a Bridge Base Online teaching table",
     "Lin File - Teaching Table", "&Lin Teaching",
     "Converts *.lin to Lin file for uploading to a teaching table", "teaching table lin file", false, 4,
     "_Teach.lin", nullptr, LinVariant::kTeaching, MakeBoardByBoardWriter<WriteLinBoard>},
    // One JSON document a run: appending would make a second one.
    {K::kJson, "json", "one JSON document: event, deals, names, calls, play by trick, remarks, result",
     "for programs in any language: every board of the file as data",
     "JSON", "&Lin to JSON", "Converts *.lin to JSON", "JSON file", false, 3, "json",
     nullptr, LinVariant::kNone, MakeJsonWriter},
}};

// Row i must hold the kind numbered i. FactsOfKind and KindOfNumber index by number without
// searching, so a row out of place would give another kind's facts.
constexpr bool RowsInNumberOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (KindNumber(kKinds[i].kind) != static_cast<int>(i)) return false;
    return true;
}
static_assert(RowsInNumberOrder(), "one row for each output kind, in number order");
// With the order check, this ties the table's last row to kJson, so a kind added after it without
// a row fails to compile.
static_assert(static_cast<std::size_t>(KindNumber(OutputKind::kJson)) + 1 == kOutputKindCount, "every kind has a row");

}  // namespace

const std::array<OutputKindFacts, kOutputKindCount>& AllOutputKinds() { return kKinds; }

// There is no range check: this relies on kind being an enumerator the table covers.
const OutputKindFacts& FactsOfKind(OutputKind kind) { return kKinds[static_cast<std::size_t>(KindNumber(kind))]; }

std::unique_ptr<KindWriter> MakeWriterOfKind(const WriterOptions& options, const WriterOutput& output) {
    // Board-by-board kinds get a BoardByBoardWriter around their function; the JSON kind gets
    // MakeJsonWriter's writer.
    return FactsOfKind(options.outputKind).makeWriter(options, output);
}

std::optional<OutputKind> KindOfNumber(int number) {
    // -1 and 12 give none; 0 to 11 give the kind of that row.
    if (number < 0 || static_cast<std::size_t>(number) >= kKinds.size()) return std::nullopt;
    return kKinds[static_cast<std::size_t>(number)].kind;
}

std::optional<OutputKind> OutputKindNamed(std::string_view text) {
    for (const OutputKindFacts& facts : kKinds) {
        // The number must match its decimal text exactly: "10" is the teaching lin, while "010" or
        // " 3" match nothing.
        if (text == facts.commandName || text == std::to_string(KindNumber(facts.kind))) return facts.kind;
    }
    return std::nullopt;
}

std::string CommandNamesOfKinds(KindSet kinds) {
    std::vector<const char*> names;
    for (const OutputKindFacts& facts : kKinds)
        if (kinds.Has(facts.kind)) names.push_back(facts.commandName);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Kinds are listed in table order: {json, text, pbn} gives "text, pbn and json", two kinds
        // give "text and pbn", and an empty set gives "".
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

std::string ProposeOutputName(std::string_view inputName, std::optional<OutputKind> outputKind) {
    const OutputKindFacts& facts = FactsOfKind(outputKind.value_or(OutputKind::kTextFile));
    // "game.lin" as JSON cuts 3 and gives "game.json", and as tourney lin cuts 4 and gives
    // "game_Tourney.lin". A name shorter than the cut, such as "ab", becomes the ending alone.
    const std::size_t kept = inputName.size() > facts.endingCut ? inputName.size() - facts.endingCut : 0;
    return std::string(inputName.substr(0, kept)) + facts.ending;
}

}  // namespace boardlark
