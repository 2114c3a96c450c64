#include "window/settings_file.h"

#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "window/local_text.h"
#include "base/errors.h"
#include "base/text_io.h"

namespace boardlark {

namespace {

enum SettingsLine { kFolderLine, kKindLine, kPlayLine, kDoubleDummyLine, kNotesLine, kSettingsLineCount };

const char* FlagText(bool on) { return on ? "TRUE" : "FALSE"; }

// The lines up to the last one that holds something.
std::vector<std::string> SettingsLines(const WindowSettings& settings) {
    int count = kKindLine;
    if (settings.outputKind) count = kPlayLine;
    if (settings.includePlay) count = kDoubleDummyLine;
    if (settings.doubleDummy) count = kNotesLine;
    if (settings.notes) count = kSettingsLineCount;
    std::vector<std::string> lines(static_cast<std::size_t>(count));
    const auto set = [&lines](SettingsLine line, std::string text) {
        if (line < static_cast<int>(lines.size())) lines[line] = std::move(text);
    };
    set(kFolderLine, settings.lastFolder);
    if (settings.outputKind) set(kKindLine, std::to_string(*settings.outputKind));
    set(kPlayLine, FlagText(settings.includePlay.value_or(false)));
    set(kDoubleDummyLine, FlagText(settings.doubleDummy));
    set(kNotesLine, FlagText(settings.notes));
    return lines;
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

WindowSettings ReadWindowSettings(const QString& path) {
    std::vector<std::string> lines = SplitLines(ReadWholeFile(ToLocalPath(path)), true);
    lines.resize(kSettingsLineCount);
    WindowSettings settings;
    settings.lastFolder = lines[kFolderLine];
    if (!lines[kKindLine].empty()) {
        try {
            settings.outputKind = StrToInt(lines[kKindLine]);
        } catch (const InvalidIntegerError&) {
            settings.unreadableKind = std::current_exception();
            return settings;
        }
    }
    if (!lines[kPlayLine].empty()) settings.includePlay = lines[kPlayLine] == "TRUE";
    settings.doubleDummy = lines[kDoubleDummyLine] == "TRUE";
    settings.notes = lines[kNotesLine] == "TRUE";
    return settings;
}

void WriteWindowSettings(const QString& path, const WindowSettings& settings) {
    // The configuration folder may not exist yet on a fresh account; when it
    // cannot be made, opening the file below reports why.
    QDir().mkpath(QFileInfo(path).absolutePath());
    FileSink file(ToLocalPath(path), FileSink::Mode::Create);
    for (const std::string& line : SettingsLines(settings)) file.Line(line);
    file.Close();
}

}  // namespace boardlark
