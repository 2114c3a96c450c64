#pragma once
// The settings file that carries the last folder, the output kind, the
// include-play option, the double-dummy option and the notes option from one
// start of the program to the next. The double-dummy and notes lines are
// written only when needed (an option on, or a later line to come), so that
// files of earlier versions read as before.
#include <string>
#include <vector>

#include <QString>

namespace boardlark {

inline constexpr int kSettingsLineCount = 5;

// "Quillpath.dft" in Boardlark's folder of the user's configuration location.
QString SettingsFilePath();

// The user's home folder with a trailing separator: the folder recorded
// before any file has been chosen.
QString HomeFolder();

// The first five lines of the file; a missing line reads as empty.
// Throws FileError when the file cannot be read.
std::vector<std::string> ReadSettingsLines(const QString& path);

// Creates (or empties) the file and writes the lines, each ended by CR LF.
// Throws FileError when the file cannot be written.
void WriteSettingsLines(const QString& path, const std::vector<std::string>& lines);

}  // namespace boardlark
