#include "window/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "window/local_text.h"
#include "base/text_io.h"

namespace boardlark {

QString SettingsFilePath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/Boardlark/Quillpath.dft");
}

QString HomeFolder() {
    QString home = QDir::toNativeSeparators(QDir::homePath());
    if (!home.endsWith(QDir::separator())) home += QDir::separator();
    return home;
}

std::vector<std::string> ReadSettingsLines(const QString& path) {
    std::vector<std::string> lines = SplitLines(ReadWholeFile(ToLocalPath(path)), true);
    lines.resize(kSettingsLineCount);
    return lines;
}

void WriteSettingsLines(const QString& path, const std::vector<std::string>& lines) {
    // The configuration folder may not exist yet on a fresh account; when it
    // cannot be made, opening the file below reports why.
    QDir().mkpath(QFileInfo(path).absolutePath());
    FileSink file(ToLocalPath(path), FileSink::Mode::Create);
    for (const std::string& line : lines) file.Line(line);
    file.Close();
}

}  // namespace boardlark
