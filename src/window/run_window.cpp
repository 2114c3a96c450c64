/*
 * Sets up the Qt application and the name, version and icon it reports, shows the main window, and
 * hands it the command-line files. It then runs the event loop until it ends and returns its exit
 * status.
 */
#include "window/run_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include "window/local_text.h"
#include "window/main_window.h"

namespace boardlark {

int RunWindow(int argc, char** argv, const std::vector<std::string>& files) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Boardlark"));
    QApplication::setApplicationVersion(QStringLiteral(BOARDLARK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("boardlark"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("boardlark")));
    TfmBoardlark fmBoardlark;
    fmBoardlark.show();
    if (!files.empty()) {
        QStringList names;
        // Each name is made absolute against the current folder, so a relative argument still
        // names the same file when it is opened.
        for (const std::string& file : files) names.push_back(QFileInfo(FromLocalPath(file)).absoluteFilePath());
        // Once the window is on the screen, so that its dialogs have a parent to stand on.
        QTimer::singleShot(0, &fmBoardlark, [&fmBoardlark, names] { fmBoardlark.OpenDroppedFiles(names); });
    }
    return application.exec();
}

}  // namespace boardlark
