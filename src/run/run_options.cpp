/*
 * Defines Appends: append only counts where the output kind takes the option.
 */
#include "run/run_options.h"

#include "run/option_table.h"

namespace boardlark {

bool RunOptions::Appends() const { return append && KindTakesOption(outputKind, RunOption::kAppend); }

}  // namespace boardlark
