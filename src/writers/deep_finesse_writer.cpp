#include "writers/deep_finesse_writer.h"

#include "base/errors.h"

namespace boardlark {

void WriteDeepFinesseBoard(ConversionState&, const RunOptions&) {
    throw BoardlarkError("This output kind is not available yet");
}

}  // namespace boardlark
