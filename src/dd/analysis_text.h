#pragma once
// How the analysis of a deal reads in each output kind; every line ends with CR LF.
#include <string>

#include "dd/double_dummy.h"

namespace boardlark::dd {

// The PBN tags: DoubleDummyTricks, OptimumScore, ParContract and the
// OptimumResultTable section with its twenty rows.
std::string PbnAnalysisTags(const DealAnalysis& analysis);

// The text listing's block under the diagram: an empty line, the grid of
// tricks (strains as columns, declarers as rows) and the par line.
std::string TextAnalysisGrid(const DealAnalysis& analysis);

// The JSON board's member, comma first: ',"doubleDummy":{"tricks":{"N":{"NT":9,
// "S":10,...},...},"par":{"score":"NS 420","contracts":"NS 4S="}}'; par is
// null without a dealer.
std::string JsonAnalysisMember(const DealAnalysis& analysis);
// The same member for a deal that cannot be analysed: {"notAnalysed":reason}.
std::string JsonNoAnalysisMember(const std::string& reason);

// The text listing's line for a deal that cannot be analysed, after an empty line.
std::string TextNoAnalysisLine(const std::string& reason);

}  // namespace boardlark::dd
