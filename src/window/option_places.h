#pragma once
// Where the window puts each option's control, and the control's object name:
// the window's own layout beside the core's table of options. A new option
// needs its row here to show in the window.
#include "run/option_table.h"

namespace boardlark {

// A place in the window's own units.
struct WindowPlace {
    int left;
    int top;
    int width;
    int height;
};

struct OptionPlace {
    RunOption option;
    const char* objectName;  // the control's object name
    WindowPlace place;
};

const OptionPlace& PlaceOfOption(RunOption option);

}  // namespace boardlark
