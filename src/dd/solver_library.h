#pragma once
// The double-dummy solver library, loaded when the first deal needs it rather
// than at start-up: its start-up code allocates tables for every thread, which a
// plain conversion should not pay for, and a machine without it still converts.
#include <dds/dll.h>

namespace boardlark::dd {

// The Debian package that ships the library, named in the message when it is missing.
inline constexpr const char* kSolverPackage = "libdds0";
// The library's file name; the environment variable BOARDLARK_DDS_LIBRARY
// names another file to load instead (tests point it at a missing one).
inline constexpr const char* kSolverLibraryFile = "libdds.so.0";

// The few solver functions the analysis calls.
struct SolverLibrary {
    decltype(&::CalcAllTables) calcAllTables = nullptr;
    decltype(&::DealerParBin) dealerParBin = nullptr;
    decltype(&::ErrorMessage) errorMessage = nullptr;
};

// Loads the library on the first call and hands back its functions. Throws
// BoardlarkError, naming the package to install, when it cannot be loaded;
// every later call fails the same way.
const SolverLibrary& LoadedSolverLibrary();

}  // namespace boardlark::dd
