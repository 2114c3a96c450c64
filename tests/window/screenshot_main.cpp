// Converts a small tournament file in the window and saves the window's
// picture with its File menu open: boardlark_window_screenshot <picture.png> [<run-picture.png>]
// With a second name, also the picture of a long run under way, taken while
// the progress bar names its step.
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "run/conversion_run.h"
#include "window/main_window.h"
#include "window/radio_group.h"
#include "headless_session.h"

namespace {

const char kSampleLin[] =
    "vg|Club Teams,Final,I,1,2,Larks,12,Owls,9|\r\n"
    "rs|4HN=,4HN-1,3NS+1,4SN=|\r\n"
    "pn|Sam,Wes,Nora,Ed,Sue,Walt,Nick,Eve|\r\n"
    "qx|o1|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|"
    "sv|o|mb|p|mb|1H|mb|p|mb|4H|mb|p|mb|p|mb|p|pc|SA|pc|S4|pc|S6|pc|S2|\r\n"
    "qx|c1|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|"
    "sv|o|mb|p|mb|1H|mb|p|mb|4H|mb|p|mb|p|mb|p|pc|CA|pc|C6|pc|C2|pc|C7|\r\n"
    "qx|o2|st||md|4SAK8HA53DA932CQT6,SQ76HKJ2D754C5432,S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8|"
    "sv|n|mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pc|S5|pc|S9|pc|SQ|pc|SK|\r\n"
    "qx|c2|st||md|4SAK8HA53DA932CQT6,SQ76HKJ2D754C5432,S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8|"
    "sv|n|mb|1N|mb|2S|mb|p|mb|p|mb|p|pc|HA|pc|H2|pc|H4|pc|H9|\r\n";

// Answers the open dialog with the sample and the save dialog with its proposal.
class SampleDialogs : public boardlark::FileDialogs {
public:
    explicit SampleDialogs(QString input) : input_(std::move(input)) {}
    void setInput(QString input) { input_ = std::move(input); }
    QString getOpenFileName(QWidget*, const boardlark::FileDialogSetup&) override { return input_; }
    QString getSaveFileName(QWidget*, const boardlark::FileDialogSetup& setup) override {
        return setup.fileName;
    }

private:
    QString input_;
};

class PrintedMessages : public boardlark::MessageBoxes {
public:
    void showError(QWidget*, const QString& text) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        failed = true;
    }
    bool askYesNo(QWidget*, const QString&) override { return false; }
    bool failed = false;
};

// The richest output the build can write.
int ShowcaseKind() {
    using boardlark::OutputKind;
    return boardlark::KindNumber(OutputKind::kTextFile);
}

bool SavePicture(const QPixmap& picture, const char* name) {
    if (picture.save(QString::fromLocal8Bit(name))) return true;
    std::fprintf(stderr, "cannot save %s\n", name);
    return false;
}

bool SavePicture(QWidget& window, const char* name) { return SavePicture(window.grab(), name); }

// The window with its File menu open under the menu bar, as a person sees it
// after a conversion: the menu is a window of its own, painted in its place.
bool SavePictureWithFileMenu(QMainWindow& window, const char* name) {
    auto* file = window.findChild<QMenu*>(QStringLiteral("File1"));
    if (file == nullptr) return false;
    QMenuBar* bar = window.menuBar();
    const QPoint under = bar->mapTo(&window, bar->actionGeometry(file->menuAction()).bottomLeft());
    file->popup(window.mapToGlobal(under));
    if (!QTest::qWaitForWindowExposed(file)) return false;
    file->setActiveAction(file->actions().constFirst());
    QTest::qWait(50);
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    painter.drawPixmap(under, file->grab());
    painter.end();
    file->hide();
    return SavePicture(picture, name);
}

// A match long enough that the merge of its play shows on the bar for a while.
bool WriteLongMatch(const QString& path) {
    const QByteArray sample(kSampleLin);
    const QByteArray boards = sample.mid(sample.indexOf("qx|"));
    QByteArray lin = sample.left(sample.indexOf("qx|"));
    for (int i = 0; i < 60000; ++i) lin += boards;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(lin) == lin.size();
}

// The window during a text listing with play of the long match, taken when the
// bar says how much of it has been read.
bool SaveRunPicture(boardlark::TfmBoardlark& window, SampleDialogs& dialogs, const QString& input,
                    const char* name) {
    if (!WriteLongMatch(input)) return false;
    dialogs.setInput(input);
    window.findChild<boardlark::RadioGroup*>(QStringLiteral("rgOutput"))->setItemIndex(boardlark::KindNumber(boardlark::OutputKind::kTextFile));
    window.findChild<QCheckBox*>(QStringLiteral("cbPlay"))->setChecked(true);
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("pbRun"));
    bool saved = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (saved || !bar->isVisible() || bar->value() < 40) return;
        saved = SavePicture(window, name);
        watcher.stop();
    });
    watcher.start(5);
    window.btConvertClick();
    if (!saved) std::fprintf(stderr, "the run ended before its picture was taken\n");
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <picture.png> [<run-picture.png>]\n", argv[0]);
        return 2;
    }
    boardlark::window_test::HeadlessSession session;
    QApplication application(argc, argv);
    QTemporaryDir work;
    const QString input = work.filePath(QStringLiteral("club_teams.lin"));
    QFile sample(input);
    if (!sample.open(QIODevice::WriteOnly) || sample.write(kSampleLin) < 0) return 1;
    sample.close();

    SampleDialogs dialogs(input);
    PrintedMessages messages;
    boardlark::TfmBoardlark window(&dialogs, &messages);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.findChild<boardlark::RadioGroup*>(QStringLiteral("rgOutput"))->setItemIndex(ShowcaseKind());
    window.btConvertClick();
    if (messages.failed) return 1;
    QTest::qWait(50);
    if (!SavePictureWithFileMenu(window, argv[1])) return 1;
    if (argc == 3 && !SaveRunPicture(window, dialogs, work.filePath(QStringLiteral("long_match.lin")), argv[2])) return 1;
    window.close();
    return 0;
}
