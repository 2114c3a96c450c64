#include "window/settings_file.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "window/local_text.h"
#include "base/errors.h"
#include "base/replacement_file.h"
#include "base/text_io.h"

namespace boardlark {

namespace {

enum SettingsLine { kFolderLine, kKindLine };
// The line that comes before the recent files.
constexpr const char* kRecentFilesHeading = "[Recent files]";
// The last line of the file's first version: written whenever it is recorded.
// A later switch's line counts only when it is on, so that a file that keeps
// nothing new reads as before.
constexpr int kFirstVersionLastLine = 2;

const char* FlagText(bool on) { return on ? "TRUE" : "FALSE"; }

// The number of lines the file has room for: the kind's and every switch's.
std::size_t LineCount() {
    std::size_t count = kKindLine + 1;
    for (const RunOptionFacts& facts : AllRunOptions())
        count = std::max(count, static_cast<std::size_t>(facts.settingsLine) + 1);
    return count;
}

// The lines up to the last one that holds something.
std::vector<std::string> SettingsLines(const WindowSettings& settings) {
    std::size_t count = settings.outputKind ? kKindLine + 1 : kFolderLine + 1;
    for (const RunOptionFacts& facts : AllRunOptions()) {
        const std::optional<bool> kept = settings.switches[OptionNumber(facts.option)];
        if (facts.settingsLine > 0 && kept && (*kept || facts.settingsLine == kFirstVersionLastLine))
            count = std::max(count, static_cast<std::size_t>(facts.settingsLine) + 1);
    }
    // The recent files come after every line of the switches.
    if (!settings.recentFiles.empty()) count = LineCount();
    std::vector<std::string> lines(LineCount());
    lines[kFolderLine] = settings.lastFolder;
    if (settings.outputKind) lines[kKindLine] = std::to_string(*settings.outputKind);
    for (const RunOptionFacts& facts : AllRunOptions())
        if (facts.settingsLine > 0)
            lines[static_cast<std::size_t>(facts.settingsLine)] =
                FlagText(settings.switches[OptionNumber(facts.option)].value_or(false));
    lines.resize(count);
    if (!settings.recentFiles.empty()) {
        lines.push_back(kRecentFilesHeading);
        lines.insert(lines.end(), settings.recentFiles.begin(), settings.recentFiles.end());
    }
    return lines;
}

// The recent files: the lines after the heading that follows the switches' lines.
std::vector<std::string> RecentFilesOf(const std::vector<std::string>& lines) {
    const auto heading = std::find(lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), LineCount())),
                                   lines.end(), kRecentFilesHeading);
    std::vector<std::string> recent;
    if (heading == lines.end()) return recent;
    for (auto line = heading + 1; line != lines.end() && recent.size() < kRecentFilesKept; ++line)
        if (!line->empty()) recent.push_back(*line);
    return recent;
}

void WriteLines(const QString& path, const std::vector<std::string>& lines) {
    ReplacementFile file(ToLocalPath(path));
    for (const std::string& line : lines) file.Sink().Line(line);
    file.Commit();
}

}  // namespace

QString SettingsFilePath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/Boardlark/Quillpath.dft");
}

QString HomeFolder() {
    QString home = QDir::toNativeSeparators(QDir::homePath());
    if (!home.endsWith(QDir::separator())) home += QDir::separator();
    return home;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& name) {
    recent.erase(std::remove(recent.begin(), recent.end(), name), recent.end());
    recent.insert(recent.begin(), name);
    if (recent.size() > kRecentFilesKept) recent.resize(kRecentFilesKept);
    return recent;
}

WindowSettings ReadWindowSettings(const QString& path) {
    std::vector<std::string> lines = SplitLines(ReadWholeFile(ToLocalPath(path)), true);
    const std::vector<std::string> recent = RecentFilesOf(lines);
    lines.resize(LineCount());
    WindowSettings settings;
    settings.lastFolder = lines[kFolderLine];
    settings.recentFiles = recent;
    if (!lines[kKindLine].empty()) {
        try {
            settings.outputKind = StrToInt(lines[kKindLine]);
        } catch (const InvalidIntegerError&) {
            settings.unreadableKind = std::current_exception();
            return settings;
        }
    }
    for (const RunOptionFacts& facts : AllRunOptions()) {
        const std::string& line = lines[static_cast<std::size_t>(facts.settingsLine)];
        if (facts.settingsLine > 0 && !line.empty()) settings.switches[OptionNumber(facts.option)] = line == "TRUE";
    }
    return settings;
}

void WriteWindowSettings(const QString& path, const WindowSettings& settings) {
    // The configuration folder may not exist yet on a fresh account; when it
    // cannot be made, opening the file below reports why.
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteLines(path, SettingsLines(settings));
}

}  // namespace boardlark
