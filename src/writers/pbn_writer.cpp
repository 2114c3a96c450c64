#include "writers/pbn_writer.h"

#include "base/errors.h"

namespace boardlark {

void WritePbnBoard(ConversionState&, const RunOptions&) {
    throw BoardlarkError("This output kind is not available yet");
}

}  // namespace boardlark
