#include "writers/text_writer.h"

#include "base/errors.h"

namespace boardlark {

void WriteTextBoard(ConversionState&, const RunOptions&) {
    throw BoardlarkError("This output kind is not available yet");
}

}  // namespace boardlark
