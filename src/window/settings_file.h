#pragma once
// The settings file that carries the last folder, the output kind and the
// switches whose row in the table of options gives them a line from one start
// of the program to the next, one line each, each ended by CR LF, then the
// recent files. A line is written only when it or a later one holds
// something, so that files of earlier versions read as before. The recent
// files follow the switches' lines after a line "[Recent files]", one a line,
// the latest first: earlier versions read the lines they know and pass over
// the rest, and an option added later takes a line before that one.
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "run/option_table.h"

namespace boardlark {

struct WindowSettings {
    // The folder of the last file chosen, in the local encoding; may be empty.
    std::string lastFolder;
    // The number of the output choice as the window numbers it; a number out
    // of its range is kept as it is (the choice then shows the nearest end).
    std::optional<int> outputKind;
    // The switches kept, by option number; unset when not recorded.
    std::array<std::optional<bool>, kRunOptionCount> switches;
    // The last inputs converted, the latest first, in the local encoding.
    std::vector<std::string> recentFiles;
    // A kind line that is not a number. The folder before it still counts,
    // the options after it do not (they read as unset).
    std::exception_ptr unreadableKind;
};

// "Quillpath.dft" in Boardlark's folder of the user's configuration location.
QString SettingsFilePath();

// The user's home folder with a trailing separator: the folder recorded
// before any file has been chosen.
QString HomeFolder();

// A missing or empty line reads as unset; an option is on only when its line
// is "TRUE". Throws FileError when the file cannot be read.
WindowSettings ReadWindowSettings(const QString& path);

// How many recent files the file keeps.
inline constexpr std::size_t kRecentFilesKept = 10;

// recent with name put first, once, and no more than kRecentFilesKept kept.
std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& name);

// Writes the settings as a new file that takes the place of the old one in
// one rename: a crash or a full disk leaves the old file or the new one, never
// half of one. Throws FileError when the file cannot be written.
void WriteWindowSettings(const QString& path, const WindowSettings& settings);

}  // namespace boardlark
