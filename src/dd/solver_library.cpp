#include "dd/solver_library.h"

#ifndef BOARDLARK_SOLVER_LINKED
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "base/errors.h"

namespace boardlark::dd {

namespace {

// The outcome of the one attempt to load: the functions, or why they are missing.
struct LoadOutcome {
    SolverLibrary functions;
    std::string failure;
};

#ifdef BOARDLARK_SOLVER_LINKED

// A build that links the solver (the browser edition, which cannot load a
// library at run time) hands back the linked functions.
LoadOutcome Load() { return {{&::CalcAllTables, &::DealerParBin, &::ErrorMessage}, {}}; }

#else

std::string LibraryFileToLoad() {
    const char* chosen = std::getenv("BOARDLARK_DDS_LIBRARY");
    return chosen != nullptr && *chosen != '\0' ? chosen : kSolverLibraryFile;
}

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// The library, once loaded by dlopen, would crash the process at its exit: the
// destructors of its own objects run first, then its clean-up code reads them.
// (Linked at start-up the order is the other way round.) So a process that
// loaded it ends here, once everything it wrote is flushed, before either runs.
void EndBeforeTheLibraryCleansUp(int status, void*) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(status);
}

LoadOutcome Load() {
    LoadOutcome outcome;
    const std::string file = LibraryFileToLoad();
    // Kept loaded for the rest of the process: its threads and tables live on.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        outcome.failure = "The double-dummy analysis needs the solver library " + file +
                          ", which cannot be loaded: install the Debian package " + kSolverPackage;
        return outcome;
    }
    SolverLibrary& f = outcome.functions;
    for (const auto& [found, name] : {std::pair{Find(handle, "CalcAllTables", f.calcAllTables), "CalcAllTables"},
                                      std::pair{Find(handle, "DealerParBin", f.dealerParBin), "DealerParBin"},
                                      std::pair{Find(handle, "ErrorMessage", f.errorMessage), "ErrorMessage"}}) {
        if (found) continue;
        outcome.failure = "The solver library " + file + " has no function " + name +
                          ": install the Debian package " + kSolverPackage;
        return outcome;
    }
    // Exit handlers run last registered first: this one runs before the library's.
    on_exit(EndBeforeTheLibraryCleansUp, nullptr);
    return outcome;
}

#endif  // BOARDLARK_SOLVER_LINKED

}  // namespace

const SolverLibrary& LoadedSolverLibrary() {
    static const LoadOutcome outcome = Load();
    if (!outcome.failure.empty()) throw BoardlarkError(outcome.failure);
    return outcome.functions;
}

}  // namespace boardlark::dd
