/*
 * Starts the Qt application, sets the name, version, desktop file and icon it reports, shows the
 * main window and returns the event loop's exit status.
 */
#include "app/window/run_window.h"

#include <QApplication>
#include <QIcon>

#include "app/window/main_window.h"

namespace boardlark {

int RunWindow(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Boardlark"));
    QApplication::setApplicationVersion(QStringLiteral(BOARDLARK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("boardlark"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("boardlark")));
    TfmBoardlark fmBoardlark;
    fmBoardlark.show();
    return application.exec();
}

}  // namespace boardlark
