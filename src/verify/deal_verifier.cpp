#include "verify/deal_verifier.h"

#include "base/text_io.h"

namespace boardlark {
std::vector<std::string> VerifyDealLines(const std::vector<std::string>&) { return {}; }
std::vector<std::string> VerifyDeals(const std::string& path) {
    return VerifyDealLines(SplitLines(ReadWholeFile(path), true));
}
}  // namespace boardlark
