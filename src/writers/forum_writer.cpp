#include "writers/forum_writer.h"

#include "base/errors.h"

namespace boardlark {

void WriteForumBoard(ConversionState&, const RunOptions&) {
    throw BoardlarkError("This output kind is not available yet");
}

}  // namespace boardlark
