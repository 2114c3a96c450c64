// The window driven as a person would: clicks on the indicators of radio
// buttons and check boxes, key presses, answers to the file dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "run/conversion_run.h"
#include "run/run_analysis.h"
#include "window/about_window.h"
#include "window/local_text.h"
#include "window/main_window.h"
#include "window/radio_group.h"
#include "window/settings_file.h"
#include "window/status_line.h"
#include "headless_session.h"

namespace boardlark {
namespace {

// Answers the file dialogs from queues; an empty queue cancels.
class ScriptedDialogs : public FileDialogs {
public:
    // Records each setup so tests can check the title, proposed name and starting folder the
    // window asked for, then answers with the next queued name.
    QString getOpenFileName(QWidget*, const FileDialogSetup& setup) override {
        openSetups.push_back(setup);
        return Next(openAnswers);
    }
    QString getSaveFileName(QWidget*, const FileDialogSetup& setup) override {
        saveSetups.push_back(setup);
        return Next(saveAnswers);
    }

    // Tests set these before each action and the window takes one answer per dialog it shows. The
    // setups vectors only grow, so tests compare their sizes or read back() after an action.
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::vector<FileDialogSetup> openSetups;
    std::vector<FileDialogSetup> saveSetups;

private:
    // Pops the front answer; on an empty queue it returns a null QString and leaves the queue as
    // it is.
    static QString Next(std::deque<QString>& answers) {
        if (answers.empty()) return QString();
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Keeps every error text and question in the order shown, so tests can compare the whole sequence
// of boxes an action produced.
class RecordedMessages : public MessageBoxes {
public:
    void showError(QWidget*, const QString& text) override { errors.push_back(text); }
    // Each question is answered with answerYes as it stands when asked; tests flip it between
    // actions, or inside a callback during a run.
    bool askYesNo(QWidget*, const QString& question) override {
        questions.push_back(question);
        return answerYes;
    }
    std::vector<QString> errors;
    std::vector<QString> questions;
    bool answerYes = false;
};

// Polls the condition, letting the event loop run up to 20 ms per pass, and gives up with false
// after 5 seconds; callers mostly ASSERT on the result.
bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Clicks where a person aims: on the round or square indicator, not the caption.
void ClickIndicator(QAbstractButton* button) {
    // initFrom copies the button's state, rectangle and font into the option, so the style
    // computes the indicator where it is actually drawn.
    QStyleOptionButton option;
    option.initFrom(button);
    // Radio buttons and check boxes place their indicators differently, hence the cast to choose
    // the style element.
    const auto element = qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonIndicator
                                                             : QStyle::SE_CheckBoxIndicator;
    const QRect indicator = button->style()->subElementRect(element, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// A file that cannot be opened yields "<missing>", so an expected empty file never compares equal
// to an absent one.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
}

// Creates the parent folders first, so tests can write into deep folders that do not exist yet.
// The ASSERTs end only this function, but they still mark the test failed.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The window title expected after a good start: the product name and the first five characters of
// the build version.
const QString kVersionCaption =
    QStringLiteral("Boardlark v") + QString::fromLatin1(BOARDLARK_VERSION).left(5);

// One board in a tournament file, the deal giving three hands (East implied).
const QByteArray kOneBoardLin =
    "vg|Window test,Round 1,I,1,1,Alpha,0,Beta,0|\r\n"
    "rs|4HN=|\r\n"
    "pn|Sam,Wes,Nora,Ed|\r\n"
    "qx|o1|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|rh||ah|Board 1|"
    "sv|n|mb|p|mb|1H|mb|p|mb|4H|mb|p|mb|p|mb|p|pc|SA|\r\n";

class WindowTest : public ::testing::Test {
protected:
    // Each test gets fresh configuration and work folders. Pointing XDG_CONFIG_HOME at the new
    // folder here, before any window is built, gives every test its own settings file.
    void SetUp() override {
        ASSERT_TRUE(config_.isValid() && work_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }

    // Creates the window as the program does and puts it on the screen.
    TfmBoardlark& Start() {
        // The window gets pointers to the fixture's scripted dialogs and recorded messages.
        // Declared last, window_ is destroyed first, before the objects it points to.
        window_ = std::make_unique<TfmBoardlark>(&dialogs_, &messages_);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }

    // For tests that send keys: shortcuts and focus only act in the active window, so this waits
    // until the window really is active.
    void StartActive() {
        Start();
        window_->activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window_.get(); }));
    }

    template <typename T>
    T* Control(const char* name) {
        // Looks the control up by object name; a missing control is reported with its name and
        // returned as null.
        T* control = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    RadioGroup* Output() { return Control<RadioGroup>("rgOutput"); }
    RadioGroup* Rotate() { return Control<RadioGroup>("rgRotate"); }
    QCheckBox* Box(const char* name) { return Control<QCheckBox>(name); }
    QPushButton* Button(const char* name) { return Control<QPushButton>(name); }
    QPlainTextEdit* Memo() { return Control<QPlainTextEdit>("mmOutput"); }

    // The settings file path the tests expect, under the per-test configuration folder.
    QString SettingsPath() const { return config_.path() + QStringLiteral("/Boardlark/Quillpath.dft"); }
    QByteArray Settings() const { return ReadBytes(SettingsPath()); }
    // An option of some kinds: unchecked at first, shown for them alone.
    void ExpectShownForKindsOnly(QCheckBox* box, std::initializer_list<OutputKind> kinds) {
        EXPECT_FALSE(box->isChecked());
        // Clicks through every output kind in turn and compares the box's visibility with
        // membership in kinds. The last kind stays selected afterwards.
        for (int kind = 0; kind < Output()->count(); ++kind) {
            ClickIndicator(Output()->button(kind));
            const bool offered = std::any_of(kinds.begin(), kinds.end(),
                                             [kind](OutputKind shown) { return KindNumber(shown) == kind; });
            EXPECT_EQ(box->isVisible(), offered) << kind;
        }
    }
    QString WorkFile(const char* name) const { return work_.filePath(QString::fromLatin1(name)); }
    // Ends with a slash, as the folder line of the settings file is written; Home() likewise adds
    // the slash for comparisons with raw settings bytes.
    QString WorkFolder() const { return work_.path() + QLatin1Char('/'); }
    static QByteArray Home() { return QFile::encodeName(QDir::homePath()) + '/'; }

    QTemporaryDir config_;
    QTemporaryDir work_;
    ScriptedDialogs dialogs_;
    RecordedMessages messages_;
    std::unique_ptr<TfmBoardlark> window_;
};

// The path the window's own code computes must be this test's configuration folder, so no test
// touches the user's settings.
TEST_F(WindowTest, SettingsFileLivesInTheUsersConfigurationFolder) {
    EXPECT_EQ(SettingsFilePath(), SettingsPath());
}

// With no settings file, the start selects output kind 2 and writes a two-line file: the home
// folder, then the kind number.
TEST_F(WindowTest, FirstStartSelectsDeepFinesseAndCreatesTheSettingsFile) {
    Start();
    EXPECT_EQ(Output()->itemIndex(), KindNumber(OutputKind::kDeepFinesse));
    EXPECT_EQ(Rotate()->itemIndex(), 0);
    EXPECT_EQ(Button("btConvert")->text(), "&Lin to DF");
    EXPECT_FALSE(Box("cbPlay")->isVisible());
    EXPECT_FALSE(Box("cbAppend")->isVisible());
    EXPECT_FALSE(Box("cbCourier")->isVisible());
    EXPECT_FALSE(Box("cbPlay")->isChecked());
    EXPECT_FALSE(Box("cbAppend")->isChecked());
    EXPECT_TRUE(Box("cbCourier")->isChecked());
    EXPECT_EQ(window_->windowTitle(), kVersionCaption);
    EXPECT_EQ(Memo()->toPlainText(), "");
    EXPECT_TRUE(messages_.errors.empty());
    EXPECT_EQ(Settings(), Home() + "\r\n2\r\n");
    // The open dialog starts in the home folder, slash included, as read back from the file just
    // written.
    EXPECT_EQ(window_->odConvert().initialDir, QFile::decodeName(Home()));

    // No file was chosen, so the design name "*.lin" gives no folder.
    Button("btExit")->click();
    EXPECT_FALSE(window_->isVisible());
    // On exit the folder line is empty because no file was chosen in the session, and a play line
    // is added after the kind.
    EXPECT_EQ(Settings(), "\r\n2\r\nFALSE\r\n");
}

TEST_F(WindowTest, ControlsStandWhereTheyWereDesigned) {
    Start();
    // Design size 540x444 with a minimum of 540x400; the memo and resize tests below rely on both.
    EXPECT_EQ(window_->size(), QSize(540, 444));
    EXPECT_EQ(window_->minimumSize(), QSize(540, 400));
    EXPECT_EQ(window_->menuBar()->objectName(), "MainMenu1");
    const struct {
        const char* name;
        QRect geometry;
        QString text;
    } controls[] = {
        {"rgOutput", {8, 8, 185, 209}, "Output"},
        {"rgRotate", {8, 224, 185, 90}, "Rotate Hand to South"},
        {"cbPlay", {16, 320, 92, 17}, "Include Play"},
        {"cbAppend", {112, 320, 81, 17}, "Append"},
        {"cbCourier", {16, 336, 137, 17}, "Use Courier Font Tag"},
        {"btExit", {8, 360, 49, 25}, "E&xit"},
        {"btConvert", {64, 360, 73, 25}, "&Lin to DF"},
        {"btVerify", {144, 360, 57, 25}, "&Verify Lin"},
    };
    for (const auto& control : controls) {
        QWidget* widget = Control<QWidget>(control.name);
        ASSERT_NE(widget, nullptr);
        // Each control's geometry is compared exactly, in window pixels, with its designed
        // rectangle.
        EXPECT_EQ(widget->geometry(), control.geometry) << control.name;
        // Buttons and check boxes give their text, group boxes their title; every name in the
        // table is one or the other.
        const QString text = qobject_cast<QAbstractButton*>(widget)
                                 ? qobject_cast<QAbstractButton*>(widget)->text()
                                 : qobject_cast<QGroupBox*>(widget)->title();
        EXPECT_EQ(text, control.text) << control.name;
    }
    EXPECT_EQ(Button("btVerify")->toolTip(), "Verifies tournament lin file has 52 different cards etc");

    const QStringList outputItems = {
        "Text File", "*.pbn File", "Deep Finesse", "Forum Post FULLHAND", "Forum Post ONEHAND",
        "Forum Post LEFTDUMMY", "Forum Post RIGHTDUMMY", "Forum Post PARTNERS NS",
        "Forum Post PARTNERS EW", "Lin File - Tournament", "Lin File - Teaching Table", "JSON"};
    const QStringList rotateItems = {"South (no rotation)", "West", "North", "East"};
    // The radio items and their order are fixed: the index of each caption is the number stored in
    // the settings file.
    ASSERT_EQ(Output()->count(), outputItems.size());
    for (int i = 0; i < Output()->count(); ++i) EXPECT_EQ(Output()->button(i)->text(), outputItems[i]);
    ASSERT_EQ(Rotate()->count(), rotateItems.size());
    for (int i = 0; i < Rotate()->count(); ++i) EXPECT_EQ(Rotate()->button(i)->text(), rotateItems[i]);

    QPlainTextEdit* memo = Memo();
    EXPECT_EQ(memo->geometry(), QRect(216, 8, 310, 364));
    // The memo shows listings in columns, so it must have a fixed-pitch font and no wrapping.
    EXPECT_TRUE(QFontInfo(memo->font()).fixedPitch());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(WindowTest, EachOutputKindSetsTheConvertButtonAndTheOptions) {
    const struct {
        int kind;
        const char* caption;
        const char* hint;
        bool play, append, courier;
    } rows[] = {
        {0, "&Lin to Text", "Converts *.lin to Plain Text", true, true, false},
        {1, "&Lin to Pbn", "Converts *.lin to *.pbn", false, false, false},
        {2, "&Lin to DF", "Converts *.lin to Deep Finesse Text File", false, false, false},
        {3, "&Lin to Forum", "Converts *.lin to BBO Forum Post", true, false, true},
        {4, "&Lin to Forum", "Converts *.lin to BBO Forum Post", true, false, true},
        {5, "&Lin to Forum", "Converts *.lin to BBO Forum Post", true, false, true},
        {6, "&Lin to Forum", "Converts *.lin to BBO Forum Post", true, false, true},
        {7, "&Lin to Forum", "Converts *.lin to BBO Forum Post", true, false, true},
        {8, "&Lin to Forum", "Converts *.lin to BBO Forum Post", true, false, true},
        {9, "&Lin Tourney", "Converts *.lin to Lin file for uploading to a tourney", false, false, false},
        {10, "&Lin Teaching", "Converts *.lin to Lin file for uploading to a teaching table", false, false, false},
        {11, "&Lin to JSON", "Converts *.lin to JSON", false, false, false},
        // Set from code only: below the range nothing is selected, above it the last item.
        {-7, "&Lin to Forum", "Converts *.lin to BBO Forum Post", true, false, false},
        {12, "&Lin to JSON", "Converts *.lin to JSON", false, false, false},
    };
    Start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // Kinds inside the range are chosen with a click on the indicator, as a user would; the
        // out-of-range ones only through setItemIndex, since they have no button.
        if (row.kind >= 0 && row.kind < Output()->count()) {
            ClickIndicator(Output()->button(row.kind));
        } else {
            Output()->setItemIndex(row.kind);
        }
        // For example, -7 leaves index -1 (nothing selected) and 12 gives 11, the last item.
        EXPECT_EQ(Output()->itemIndex(), std::clamp(row.kind, -1, 11));
        // The JSON kind keeps the seats as recorded: no seat to choose.
        EXPECT_EQ(Rotate()->isEnabled(), row.kind != 11 && row.kind != 12);
        EXPECT_EQ(Button("btConvert")->text(), row.caption);
        EXPECT_EQ(Button("btConvert")->toolTip(), row.hint);
        EXPECT_EQ(Box("cbPlay")->isVisible(), row.play);
        EXPECT_EQ(Box("cbAppend")->isVisible(), row.append);
        EXPECT_EQ(Box("cbCourier")->isVisible(), row.courier);
    }
    // After the loop only item 11 is checked, left by the final row that asked for 12.
    for (int i = 0; i < Output()->count(); ++i) EXPECT_EQ(Output()->button(i)->isChecked(), i == 11);
}

// Play and Append are set while Text File shows them, the seat set to East, then Courier turned
// off under a forum kind.
TEST_F(WindowTest, CheckBoxesAndRotationFollowClicksOnTheirIndicators) {
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kTextFile)));
    ClickIndicator(Box("cbPlay"));
    ClickIndicator(Box("cbAppend"));
    ClickIndicator(Rotate()->button(3));
    ClickIndicator(Output()->button(KindNumber(OutputKind::kForumOneHand)));
    ClickIndicator(Box("cbCourier"));
    EXPECT_TRUE(Box("cbPlay")->isChecked());
    EXPECT_TRUE(Box("cbAppend")->isChecked());
    EXPECT_FALSE(Box("cbCourier")->isChecked());
    EXPECT_EQ(Rotate()->itemIndex(), 3);
    window_->close();
    // Only the kind (4) and Play (TRUE) are written. The folder is empty, and Append, Courier and
    // the seat leave no line.
    EXPECT_EQ(Settings(), "\r\n4\r\nTRUE\r\n");
}

TEST_F(WindowTest, StartReadsTheSettingsFile) {
    const struct {
        const char* name;
        QByteArray content;
        const char* initialDir;
        int kind;
        bool play;
        const char* error;  // empty when the start succeeds
        // Closing without a file chosen in the session: no folder, the choices as they stand.
        QByteArray afterClose;
    } rows[] = {
        {"folder, text file, play", "D:\\Bridge\\\r\n0\r\nTRUE\r\n", "D:\\Bridge\\", 0, true, "",
         "\r\n0\r\nTRUE\r\n"},
        {"lower-case true", "D:\\Bridge\\\r\n0\r\ntrue\r\n", "D:\\Bridge\\", 0, false, "",
         "\r\n0\r\nFALSE\r\n"},
        {"not a number", "D:\\Bridge\\\r\nx\r\nTRUE\r\n", "D:\\Bridge\\", 2, false,
         "'x' is not a valid integer value", "\r\n2\r\nFALSE\r\n"},
        {"space before the number", "\r\n 1\r\n", "", 2, false, "' 1' is not a valid integer value",
         "\r\n2\r\nFALSE\r\n"},
        {"left by a run: folder only", "/home/pat/lin/\r\n", "/home/pat/lin/", 2, false, "",
         "\r\n2\r\nFALSE\r\n"},
        {"above the range", "\r\n12\r\nFALSE", "", 11, false, "", "\r\n11\r\nFALSE\r\n"},
        {"below the range", "\r\n-3\r\nTRUE\r\n", "", -1, true, "", "\r\n-1\r\nTRUE\r\n"},
        {"bare line feeds", "/bridge/\n5\nTRUE", "/bridge/", 5, true, "", "\r\n5\r\nTRUE\r\n"},
        {"empty file", "", "", 2, false, "", "\r\n2\r\nFALSE\r\n"},
    };
    // Each row writes the file and builds a new window that is never shown, so the settings are
    // read while the window is constructed. Rows cover an exact "TRUE" only, a bad number stopping
    // the read with defaults, clamping out of range, and bare line feeds.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages_.errors.clear();
        WriteBytes(SettingsPath(), row.content);
        TfmBoardlark window(&dialogs_, &messages_);
        EXPECT_EQ(window.odConvert().initialDir, row.initialDir);
        // A bad number stops the read: the kind falls back to 2 and play stays unchecked even
        // though TRUE follows.
        EXPECT_EQ(window.findChild<RadioGroup*>("rgOutput")->itemIndex(), row.kind);
        EXPECT_EQ(window.findChild<QCheckBox*>("cbPlay")->isChecked(), row.play);
        // An empty error string marks a row whose start must report nothing.
        const bool failed = *row.error != '\0';
        EXPECT_EQ(messages_.errors, failed ? std::vector<QString>{row.error} : std::vector<QString>{});
        // A failed start skips the version.
        EXPECT_EQ(window.windowTitle(), failed ? QStringLiteral("Boardlark") : kVersionCaption);
        // Building the window must leave the file's bytes exactly as written, bad lines included.
        EXPECT_EQ(Settings(), row.content) << "reading must not rewrite the file";
        window.close();
        // Closing rewrites the file with an empty folder line, the kind as it stands (clamped, or
        // the fallback) and the play flag as upper-case TRUE or FALSE.
        EXPECT_EQ(Settings(), row.afterClose);
    }
}

TEST_F(WindowTest, StartFromASavedTextFileChoiceShowsItsOptions) {
    WriteBytes(SettingsPath(), "D:\\Bridge\\\r\n0\r\nTRUE\r\n");
    Start();
    EXPECT_EQ(Output()->itemIndex(), KindNumber(OutputKind::kTextFile));
    EXPECT_TRUE(Box("cbPlay")->isVisible());
    EXPECT_TRUE(Box("cbPlay")->isChecked());
    EXPECT_TRUE(Box("cbAppend")->isVisible());
    EXPECT_EQ(Button("btConvert")->text(), "&Lin to Text");

    // No open answer is queued, so the dialog is cancelled; its setup still records the folder
    // from the settings file and the "*.lin" pattern.
    Button("btConvert")->click();  // the open dialog is cancelled
    ASSERT_EQ(dialogs_.openSetups.size(), 1u);
    EXPECT_EQ(dialogs_.openSetups[0].initialDir, "D:\\Bridge\\");
    EXPECT_EQ(dialogs_.openSetups[0].fileName, "*.lin");
    EXPECT_EQ(dialogs_.openSetups[0].defaultExt, "lin");

    // Without a file chosen in this session the folder is not carried over.
    window_->close();
    // The saved folder came from the file, not from a choice in this session, so closing writes an
    // empty folder line.
    EXPECT_EQ(Settings(), "\r\n0\r\nTRUE\r\n");
}

TEST_F(WindowTest, UnusableSettingsFileIsReportedAndTheWindowStillCloses) {
    // A folder at the settings path can be neither read nor written as a file.
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));  // a folder where the file should be
    Start();
    ASSERT_EQ(messages_.errors.size(), 1u);
    EXPECT_TRUE(messages_.errors[0].contains(SettingsPath())) << messages_.errors[0].toStdString();
    EXPECT_EQ(Output()->itemIndex(), KindNumber(OutputKind::kDeepFinesse));
    EXPECT_EQ(window_->windowTitle(), "Boardlark");

    Button("btExit")->click();
    // The second error comes from writing the settings at exit; the window closes anyway.
    EXPECT_EQ(messages_.errors.size(), 2u);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(WindowTest, MemoFollowsTheWindowSize) {
    Start();
    window_->resize(800, 600);
    ASSERT_TRUE(WaitFor([&] { return window_->size() == QSize(800, 600); }));
    // The memo keeps its left and top at (216, 8), 14 px to the right edge and 72 px below: 216 +
    // 570 + 14 = 800 and 8 + 520 + 72 = 600.
    EXPECT_EQ(Memo()->geometry(), QRect(216, 8, 570, 520));

    window_->resize(300, 200);
    // Asking for 300x200 gives the 540x400 minimum; the memo shrinks to 320 high, keeping the same
    // 72 px below.
    ASSERT_TRUE(WaitFor([&] { return window_->size() == QSize(540, 400); }));
    EXPECT_EQ(Memo()->geometry(), QRect(216, 8, 310, 320));
}

// Esc sent to the memo closes the window as Exit does, and the settings are written on the way
// out.
TEST_F(WindowTest, EscClosesTheWindowEvenFromTheMemo) {
    StartActive();
    Memo()->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Memo()->hasFocus(); }));
    QTest::keyClick(Memo(), Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(Settings(), "\r\n2\r\nFALSE\r\n");
}

TEST_F(WindowTest, EnterConvertsUnlessTheMemoOrAnotherButtonHasTheFocus) {
    StartActive();
    QRadioButton* deepFinesse = Output()->button(KindNumber(OutputKind::kDeepFinesse));
    deepFinesse->setFocus();
    ASSERT_TRUE(WaitFor([&] { return deepFinesse->hasFocus(); }));
    // Return reaches the convert action from a focused radio button; the cancelled open dialog is
    // the sign it started.
    QTest::keyClick(deepFinesse, Qt::Key_Return);
    EXPECT_EQ(dialogs_.openSetups.size(), 1u) << "Enter starts the conversion";
    QTest::keyClick(deepFinesse, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialogs_.openSetups.size(), 2u) << "so does the keypad's Enter";

    Memo()->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Memo()->hasFocus(); }));
    QTest::keyClick(Memo(), Qt::Key_Return);
    // The open dialog count stays at 2: Enter in the memo neither converts nor types.
    EXPECT_EQ(dialogs_.openSetups.size(), 2u);
    EXPECT_EQ(Memo()->toPlainText(), "") << "the memo is read-only: Enter there starts and types nothing";

    // A focused button takes Enter for itself, as in any dialog.
    Button("btExit")->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Button("btExit")->hasFocus(); }));
    // Return on a focused Exit button presses that button, so the window closes and no conversion
    // starts.
    QTest::keyClick(Button("btExit"), Qt::Key_Return);
    EXPECT_EQ(dialogs_.openSetups.size(), 2u);
    EXPECT_FALSE(window_->isVisible());
}

// Converts the one-board file to tournament lin under two rotations. The output line drops the
// other tags, strips the room letter from the board label, adds "pg||" and fills in the fourth
// hand. Rotation 2 gives the input's third hand the first place.
TEST_F(WindowTest, ConvertsToTournamentLinInEachRotation) {
    const QString input = WorkFile("hands.lin");
    const QString output = WorkFile("hands_Tourney.lin");
    WriteBytes(input, kOneBoardLin);
    const struct {
        int rotation;
        const char* line;
    } rows[] = {
        {0, "qx|1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|pg||"},
        {2, "qx|1|md|3SAK8HA53DA932CQT6,SQ76HKJ2D754C5432,S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8|pg||"},
    };
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    messages_.answerYes = true;  // the second run replaces the output of the first
    // After a run the file holds the input's folder, kind 9, three FALSE lines, then the recent
    // files section naming the input.
    const QByteArray keptAfterTheRun = QFile::encodeName(WorkFolder()) +
                                       "\r\n9\r\nFALSE\r\nFALSE\r\nFALSE\r\n[Recent files]\r\n" +
                                       QFile::encodeName(input) + "\r\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rotation);
        ClickIndicator(Rotate()->button(row.rotation));
        dialogs_.openAnswers = {input};
        dialogs_.saveAnswers = {output};
        QTest::mouseClick(Button("btConvert"), Qt::LeftButton);

        EXPECT_TRUE(messages_.errors.empty());
        EXPECT_EQ(dialogs_.saveSetups.back().fileName, output) << "the proposed name";
        // Each run writes exactly its line with CRLF; the second run replaces the first output
        // instead of adding to it.
        EXPECT_EQ(ReadBytes(output), QByteArray(row.line) + "\r\n");
        EXPECT_EQ(Memo()->toPlainText(), row.line);
        EXPECT_EQ(Settings(), keptAfterTheRun) << "the whole file: the choices are kept with the folder";
        // Only the input and the output remain: no temporary or backup file is left in the folder.
        EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files),
                  QStringList({"hands.lin", "hands_Tourney.lin"}));
    }
    EXPECT_EQ(dialogs_.openSetups.back().fileName, input) << "the dialog remembers the last file";
    // Only the second run asks, since the first found no output file in place.
    EXPECT_EQ(messages_.questions, std::vector<QString>{"Replace the existing file?\n" + output});
    window_->close();
    EXPECT_EQ(Settings(), keptAfterTheRun);
}

TEST_F(WindowTest, OneFileFromTheDesktopIsConvertedThroughTheSaveDialog) {
    const QString input = WorkFile("hands.lin");
    const QString output = WorkFile("chosen.lin");
    WriteBytes(input, kOneBoardLin);
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    dialogs_.saveAnswers = {output};
    // A dropped single file skips the open dialog and goes straight to the save dialog, whose
    // proposal appends "_Tourney" to the input's name.
    window_->OpenDroppedFiles({input});

    EXPECT_TRUE(messages_.errors.empty());
    EXPECT_TRUE(dialogs_.openSetups.empty()) << "no open dialog for a file that is given";
    ASSERT_EQ(dialogs_.saveSetups.size(), 1u);
    EXPECT_EQ(dialogs_.saveSetups[0].fileName, WorkFile("hands_Tourney.lin")) << "the proposed name";
    const QByteArray line = "qx|1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|pg||";
    EXPECT_EQ(ReadBytes(output), line + "\r\n");
    EXPECT_EQ(Memo()->toPlainText(), QString::fromLatin1(line));
    // The dropped file becomes the open dialog's file name, as if chosen there.
    EXPECT_EQ(window_->odConvert().fileName, input) << "as if chosen in the open dialog";
}

TEST_F(WindowTest, SeveralFilesFromTheDesktopGoToTheirProposedNamesAfterOneQuestion) {
    const QString first = WorkFile("monday.lin");
    const QString second = WorkFile("tuesday.lin");
    const QString missing = WorkFile("friday.lin");
    WriteBytes(first, kOneBoardLin);
    // The second file repeats its board with the room changed from o1 to c1, giving two boards in
    // one file.
    WriteBytes(second, kOneBoardLin + kOneBoardLin.mid(kOneBoardLin.indexOf("qx|")).replace("qx|o1", "qx|c1"));
    // An existing output for the second file, so the run must ask before replacing it.
    WriteBytes(WorkFile("tuesday.pbn"), "kept unless replaced");
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kPbnFile)));
    Memo()->setPlainText("kept");

    messages_.answerYes = false;
    // The missing third file does not stop the question; the answer is no.
    window_->OpenDroppedFiles({first, second, missing});
    EXPECT_EQ(messages_.questions,
              std::vector<QString>{"Replace these existing files?\n" + WorkFile("tuesday.pbn")});
    EXPECT_EQ(ReadBytes(WorkFile("tuesday.pbn")), "kept unless replaced");
    // A refusal converts none of the files, not even those with no output in the way, and the memo
    // keeps its text.
    EXPECT_FALSE(QFile::exists(WorkFile("monday.pbn"))) << "a refusal converts nothing";
    EXPECT_EQ(Memo()->toPlainText(), "kept");

    messages_.answerYes = true;
    // With yes, every file goes to its proposed name with no save dialog, and the missing file's
    // failure goes into the memo instead of an error box.
    window_->OpenDroppedFiles({first, second, missing});
    EXPECT_EQ(messages_.questions.size(), 2u) << "one question for all the files";
    EXPECT_TRUE(dialogs_.saveSetups.empty()) << "no save dialog for several files";
    EXPECT_TRUE(messages_.errors.empty()) << "a failed file is reported in the memo";
    // One memo line per file: "input -> output (N board[s])" for a success, "input: error" for a
    // failure.
    EXPECT_EQ(Memo()->toPlainText(), first + " -> " + WorkFile("monday.pbn") + " (1 board)\n" +
                                         second + " -> " + WorkFile("tuesday.pbn") + " (2 boards)\n" +
                                         missing + ": File not found: " + missing);
    // The same files as a run with the window's options writes.
    for (const char* name : {"monday", "tuesday"}) {
        // Reference outputs go to the configuration folder, so the work folder keeps only the
        // window's files.
        const QString reference = config_.filePath(QString::fromLatin1(name) + ".pbn");
        RunOptions options;
        options.outputKind = OutputKind::kPbnFile;
        // RunConversion with only the output kind set must write the same bytes as the window with
        // its choices for PBN.
        RunConversion(ToLocalPath(WorkFile(name) + ".lin"), ToLocalPath(reference), options);
        EXPECT_EQ(ReadBytes(WorkFile(name) + ".pbn"), ReadBytes(reference)) << name;
    }
    EXPECT_EQ(window_->odConvert().fileName, missing) << "the open dialog starts from the last file";
}

TEST_F(WindowTest, FailedRunShowsTheFailureAndStopsThere) {
    const QString input = WorkFile("bad.lin");
    const QString output = WorkFile("bad.txt");
    const struct {
        const char* name;
        QByteArray lin;
        OutputKind kind;
        bool append;
        QString error;
        QString memoAfter;  // what the memo says of the output after the error
    } rows[] = {
        {"board label not a number", "qx|oX|md|3S94HQ8764DKT6CK97,,,|sv|o|\r\n", OutputKind::kLinTourney, false,
         input + ": 'X' is not a valid integer value", "\n" + output + " was not created: no board was written"},
        {"append to a missing output", kOneBoardLin, OutputKind::kTextFile, true,
         input + ": File not found: " + output, ""},
        {"board label holding a NUL", QByteArray("qx|o1") + '\0' + "x|md|3S94HQ8764DKT6CK97,,,|sv|o|\r\n",
         OutputKind::kLinTourney, false, input + ": '1\\x00x' is not a valid integer value",
         "\n" + output + " was not created: no board was written"},
    };
    Start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages_.errors.clear();
        WriteBytes(input, row.lin);
        QFile::remove(output);
        ClickIndicator(Output()->button(KindNumber(row.kind)));
        // Append is toggled only when it differs from the row, since every click flips it.
        if (Box("cbAppend")->isChecked() != row.append) ClickIndicator(Box("cbAppend"));
        const QByteArray settingsBefore = Settings();
        Memo()->setPlainText("before the run");
        dialogs_.openAnswers = {input};
        dialogs_.saveAnswers = {output};
        Button("btConvert")->click();

        EXPECT_EQ(messages_.errors, std::vector<QString>{row.error}) << "the box names the file";
        // The memo shows the error, then a note on the output. It never shows the output of the
        // row before.
        EXPECT_EQ(Memo()->toPlainText(), row.error + row.memoAfter) << "never the text of the run before";
        EXPECT_EQ(Settings(), settingsBefore);
        EXPECT_EQ(ReadBytes(input), row.lin);
        EXPECT_FALSE(QFile::exists(WorkFile("bad_New.lin")));
        // With no board written, the output file is not created, even with Append off.
        EXPECT_FALSE(QFile::exists(output)) << "a failed run without a board leaves no file";
    }
}

TEST_F(WindowTest, SettingsLineThatCannotBeWrittenEndsTheRunBeforeTheMemo) {
    const QString input = WorkFile("hands.lin");
    const QString output = WorkFile("hands_Tourney.lin");
    WriteBytes(input, kOneBoardLin);
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    ASSERT_TRUE(QFile::remove(SettingsPath()));
    // The settings file is swapped for a folder after the start, so the start succeeds and only
    // the write after the run fails.
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));  // a folder where the file should be
    Memo()->setPlainText("before the run");
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {output};
    Button("btConvert")->click();

    ASSERT_EQ(messages_.errors.size(), 1u);
    EXPECT_TRUE(messages_.errors[0].contains(SettingsPath())) << messages_.errors[0].toStdString();
    // The conversion itself had written its board, so the memo names the partial output with its
    // count instead of showing it.
    EXPECT_EQ(Memo()->toPlainText(), messages_.errors[0] + "\nThe partial output (1 board) is in " + output);
    EXPECT_EQ(ReadBytes(input), kOneBoardLin);
    EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files),
              QStringList({"hands.lin", "hands_Tourney.lin"}));
}

TEST_F(WindowTest, CancelledDialogTouchesNothing) {
    const QString input = WorkFile("match.lin");
    WriteBytes(input, kOneBoardLin);
    const struct {
        const char* name;
        const char* button;
        std::deque<QString> openAnswers;
        size_t saveDialogs;
    } rows[] = {
        {"convert, open cancelled", "btConvert", {}, 0},
        {"convert, save cancelled", "btConvert", {input}, 1},
        {"verify, open cancelled", "btVerify", {}, 0},
    };
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kPbnFile)));
    const QByteArray settingsBefore = Settings();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs_.saveSetups.clear();
        dialogs_.openAnswers = row.openAnswers;
        Memo()->setPlainText("kept");
        QTest::mouseClick(Button(row.button), Qt::LeftButton);
        // Each row expects the number of save dialogs its path reaches: none when open is
        // cancelled, one when save is.
        EXPECT_EQ(dialogs_.saveSetups.size(), row.saveDialogs);
        EXPECT_EQ(Memo()->toPlainText(), "kept");
        EXPECT_EQ(Settings(), settingsBefore);
        EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files), QStringList{"match.lin"});
        EXPECT_TRUE(messages_.errors.empty());
    }
    ASSERT_EQ(dialogs_.openSetups.size(), 3u);
    // After a cancelled save dialog, its setup still holds the proposal built from the chosen
    // input.
    EXPECT_EQ(window_->sdConvert().fileName, WorkFile("match.pbn")) << "the proposal stays";
    EXPECT_EQ(window_->sdConvert().defaultExt, "txt");
}

TEST_F(WindowTest, VerifyFillsTheMemoWithTheReport) {
    const QString lin = WorkFile("check.lin");
    WriteBytes(lin,
               "vg|Check|\r\n"
               "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|\r\n"
               "pn|a,b,c,d|\r\n"
               "qx|o2|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|o|\r\n");
    Start();
    Memo()->setPlainText("old text");
    dialogs_.openAnswers = {lin};
    QTest::mouseClick(Button("btVerify"), Qt::LeftButton);
    EXPECT_TRUE(messages_.errors.empty());
    // The second deal's empty East yields East's count, then its thirteen cards, ordered clubs,
    // diamonds, hearts, spades, each from high to low.
    EXPECT_EQ(Memo()->toPlainText(),
              "Hand 1 Correct\n"
              "Hand 2 East has 0 cards.\n"
              "Hand 2 Missing C5\nHand 2 Missing C4\nHand 2 Missing C3\nHand 2 Missing C2\n"
              "Hand 2 Missing D7\nHand 2 Missing D5\nHand 2 Missing D4\n"
              "Hand 2 Missing HK\nHand 2 Missing HJ\nHand 2 Missing H2\n"
              "Hand 2 Missing SQ\nHand 2 Missing S7\nHand 2 Missing S6");

    // A file that cannot be read: the memo says so, not the last report.
    dialogs_.openAnswers = {WorkFile("gone.lin")};
    QTest::mouseClick(Button("btVerify"), Qt::LeftButton);
    // A file that cannot be opened is reported both in an error box and in the memo, which loses
    // its last report.
    EXPECT_EQ(messages_.errors, std::vector<QString>{"File not found: " + WorkFile("gone.lin")});
    EXPECT_EQ(Memo()->toPlainText(), "File not found: " + WorkFile("gone.lin"));

    // A file without deals is named.
    const QString empty = WorkFile("empty.lin");
    WriteBytes(empty, "vg|Check|\r\n");
    dialogs_.openAnswers = {empty};
    QTest::mouseClick(Button("btVerify"), Qt::LeftButton);
    // A file with no deals is named in the status line's tooltip.
    EXPECT_EQ(window_->findChild<QLabel*>("lbStatus")->toolTip(), "No deals found in " + empty);

    // Closing keeps the folder of the last file chosen, a verified one too.
    window_->close();
    // Verifying records the chosen file's folder just as converting does.
    EXPECT_EQ(Settings(), QFile::encodeName(WorkFolder()) + "\r\n2\r\nFALSE\r\n");
}

TEST_F(WindowTest, AboutWindowOpensBesideTheMainWindow) {
    Start();
    TfmAbout* about = window_->fmAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->objectName(), "fmAbout");
    EXPECT_FALSE(about->isVisible());

    QAction* about1 = window_->findChild<QAction*>("About1");
    ASSERT_NE(about1, nullptr);
    EXPECT_EQ(about1->text(), "&About");
    QMenuBar* menu = window_->menuBar();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(about1).center());
    ASSERT_TRUE(WaitFor([&] { return about->isVisible(); }));
    // The About window is not modal: no modal widget is active while it shows.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the main window stays usable";

    EXPECT_EQ(about->windowTitle(), "About Boardlark");
    EXPECT_EQ(window_->windowTitle(), kVersionCaption) << "one version, as the build sets it";
    EXPECT_EQ(about->size(), QSize(386, 346));
    // Equal minimum and maximum sizes give a fixed-size window.
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    auto* memo = about->findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    const QStringList lines = memo->toPlainText().split('\n');
    const QStringList opening = {
        kVersionCaption,
        "",
        "Boardlark is a utility program that converts lin files created by Bridge Base ",
        "Online into the following formats:",
        "",
        "1. Plain Text",
        "2. PBN files",
        "3. DF files",
    };
    // The ASSERT makes sure the indexes read below exist before they are used.
    ASSERT_GT(lines.size(), opening.size() + 2);
    EXPECT_EQ(lines.mid(0, opening.size()), opening);
    EXPECT_TRUE(lines[opening.size()].startsWith("4. Bridge Base Forum Posts"));
    EXPECT_EQ(lines[opening.size() + 1], "5. JSON documents");
    // The full build version appears somewhere after the list, and the title line uses its
    // shortened form.
    EXPECT_TRUE(lines.mid(opening.size() + 1).contains("Build version " BOARDLARK_VERSION));

    // Enter in the memo reaches the Close button, Esc hides the window too.
    auto* close = about->findChild<QPushButton*>("Button1");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    EXPECT_EQ(close->geometry(), QRect(136, 304, 121, 33));
    about->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == about; }));
    memo->setFocus();
    // Return in the read-only memo presses Close, so the window hides and the memo's text is
    // unchanged.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(memo->toPlainText().split('\n'), lines);

    // The offscreen platform activates a window only when it first appears;
    // a person would click into the About window before pressing Esc.
    window_->About1Click();
    QApplication::setActiveWindow(about);
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == about; }));
    QTest::keyClick(close, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(window_->isVisible()) << "Esc in the About window closes only that";

    // The third way to close: a click on Close, with the main window left open.
    window_->About1Click();
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(window_->isVisible());
}

TEST(MemoText, ShowsEveryByteOfALine) {
    const struct {
        const char* name;
        std::string bytes;
        QString shown;
    } rows[] = {
        {"plain", "qx|o1|", "qx|o1|"},
        {"UTF-8", "Jos\xC3\xA9 \xE2\x99\xA0", QString::fromUtf8("Jos\xC3\xA9 \xE2\x99\xA0")},
        {"Latin-1", "Jos\xE9", QString::fromUtf8("Jos\xC3\xA9")},
        {"stray byte before UTF-8: each as written", "\xC3(\xC3\xA9",
         QString::fromUtf8("\xC3\x83(\xC3\xA9")},
        {"Latin-1 and UTF-8 in one line", "J\xE9r\xF4me, Jos\xC3\xA9 \xE2\x99\xA0",
         QString::fromUtf8("J\xC3\xA9r\xC3\xB4me, Jos\xC3\xA9 \xE2\x99\xA0")},
        {"cut UTF-8 at the end", "ab\xE2\x99", QString::fromUtf8("ab\xC3\xA2\xC2\x99")},
        {"overlong and surrogate forms read as Latin-1", "\xC0\xAF\xED\xA0\x80",
         QString::fromUtf8("\xC3\x80\xC2\xAF\xC3\xAD\xC2\xA0\xC2\x80")},
        {"four-byte UTF-8", "\xF0\x9F\x82\xA1", QString::fromUtf8("\xF0\x9F\x82\xA1")},
        {"byte order mark kept", "\xEF\xBB\xBFx", QChar(0xFEFF) + QStringLiteral("x")},
        {"NUL kept", std::string("a\0b", 3), QString(QStringLiteral("a")) + QChar(0) + "b"},
    };
    // Valid UTF-8 sequences, four-byte ones included, are decoded. Any other byte is read alone as
    // Latin-1, so a bad sequence's bytes each appear. The byte order mark and NUL are kept.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeEightBitLine(row.bytes), row.shown);
    }
    // Each line is decoded on its own and the lines are joined by single line feeds; an empty line
    // stays as an empty line, and no lines give empty text.
    EXPECT_EQ(MemoTextOf({"one", "", "J\xE9r\xF4me", "Jos\xC3\xA9"}),
              QString::fromUtf8("one\n\nJ\xC3\xA9r\xC3\xB4me\nJos\xC3\xA9"));
    EXPECT_EQ(MemoTextOf({}), "");
}

// A dialog shows no control character: each shows as its byte, and the rest
// of the message is read as a memo line is.
TEST(MessageText, ShowsEveryByteAndMakesControlsVisible) {
    const std::string tail = "' is not a valid integer value";
    const struct {
        const char* name;
        std::string bytes;
        QString shown;
    } rows[] = {
        {"NUL at the start", std::string("'\0" "1", 3) + tail, "'\\x001" + QString::fromStdString(tail)},
        {"NUL in the middle", std::string("'1\0x", 4) + tail, "'1\\x00x" + QString::fromStdString(tail)},
        {"NUL at the end", std::string("'12\0", 4) + tail, "'12\\x00" + QString::fromStdString(tail)},
        {"other controls and DEL", "'\x01" "2\t3\x1B[0m\x1F\x7F" + tail,
         "'\\x012\\x093\\x1B[0m\\x1F\\x7F" + QString::fromStdString(tail)},
        {"line breaks", "a\rb\nc", "a\\x0Db\\x0Ac"},
        {"stray bytes that would read as Latin-1 controls", "\x80x\x9F\xA0",
         QStringLiteral("\\x80x\\x9F") + QChar(0xA0)},
        {"UTF-8 and Latin-1 kept", "Jos\xC3\xA9 J\xE9r\xF4me \xC2\x85" + std::string(1, '\0'),
         QString::fromUtf8("Jos\xC3\xA9 J\xC3\xA9r\xC3\xB4me \xC2\x85\\x00")},
        {"nothing", "", ""},
    };
    // Bytes below 0x20, DEL, and stray 0x80–0x9F bytes become \xHH in upper-case hex. A stray 0xA0
    // and a valid UTF-8 U+0085 stay as characters.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShownMessageText(row.bytes), row.shown);
    }
}

}  // namespace
}  // namespace boardlark

int main(int argc, char** argv) {
    // The session must come before QApplication: Qt reads the platform variable while the
    // application is built. The temporary folders live until main returns.
    boardlark::window_test::HeadlessSession session;
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace boardlark {
namespace {

TEST_F(WindowTest, DoubleDummyIsOfferedForTheKindsThatTakeItAndKeptInTheSettingsFile) {
    if (!IsDoubleDummyAvailable()) GTEST_SKIP() << "built without the double-dummy analysis";
    // The file has only three lines; the missing double-dummy line must read as unchecked.
    WriteBytes(SettingsPath(), "D:\\Bridge\\\r\n1\r\nTRUE\r\n");  // written before the option existed
    Start();
    QCheckBox* box = Box("cbDoubleDummy");
    EXPECT_EQ(box->geometry(), QRect(16, 336, 104, 17));
    EXPECT_EQ(box->text(), "Double dummy");
    ExpectShownForKindsOnly(box, {OutputKind::kTextFile, OutputKind::kPbnFile, OutputKind::kJson});
    ClickIndicator(Output()->button(KindNumber(OutputKind::kPbnFile)));
    ClickIndicator(box);
    window_->close();
    // Play stays TRUE as read even though PBN hides it, and the checked double-dummy option adds a
    // fourth line.
    EXPECT_EQ(Settings(), "\r\n1\r\nTRUE\r\nTRUE\r\n");

    TfmBoardlark again(&dialogs_, &messages_);
    EXPECT_TRUE(again.findChild<QCheckBox*>("cbDoubleDummy")->isChecked());
    again.findChild<QCheckBox*>("cbDoubleDummy")->setChecked(false);
    again.close();
    // Unchecked, the double-dummy line is dropped, since no recent files follow it.
    EXPECT_EQ(Settings(), "\r\n1\r\nTRUE\r\n");
}

// The notes option: shown for the kinds that keep notes, its settings line
// written only when it is on (after a double-dummy line that says FALSE), and
// the conversion keeps the commentary.
TEST_F(WindowTest, NotesAreOfferedForTextAndPbnKeptInTheSettingsFileAndConverted) {
    WriteBytes(SettingsPath(), "D:\\Bridge\\\r\n1\r\nTRUE\r\n");  // written before the option existed
    Start();
    QCheckBox* box = Box("cbNotes");
    EXPECT_EQ(box->text(), "Notes");
    ExpectShownForKindsOnly(box, {OutputKind::kTextFile, OutputKind::kPbnFile});
    ClickIndicator(Output()->button(KindNumber(OutputKind::kPbnFile)));
    ClickIndicator(box);
    const QString input = WorkFile("talk.lin");
    // QByteArray::replace changes every occurrence, so each bid gets a note before it.
    WriteBytes(input, QByteArray(kOneBoardLin).replace("|mb|", "|nt|well bid|mb|"));
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {WorkFile("talk.pbn")};
    QTest::mouseClick(Button("btConvert"), Qt::LeftButton);
    EXPECT_TRUE(messages_.errors.empty());
    // PBN output keeps a note as a brace comment on its own line, ahead of the Auction tag.
    EXPECT_TRUE(ReadBytes(WorkFile("talk.pbn")).contains("\r\n{well bid}\r\n[Auction \""));
    window_->close();
    const QByteArray recent = "[Recent files]\r\n" + QFile::encodeName(input) + "\r\n";
    // The lines after the kind are play TRUE, double dummy FALSE, notes TRUE, then the recent
    // files.
    EXPECT_TRUE(Settings().endsWith("\r\n1\r\nTRUE\r\nFALSE\r\nTRUE\r\n" + recent)) << Settings().toStdString();

    TfmBoardlark again(&dialogs_, &messages_);
    EXPECT_TRUE(again.findChild<QCheckBox*>("cbNotes")->isChecked());
    again.findChild<QCheckBox*>("cbNotes")->setChecked(false);
    again.close();
    // The recent files come after every switch's line, an unchecked one too.
    EXPECT_TRUE(Settings().endsWith("\r\n1\r\nTRUE\r\nFALSE\r\nFALSE\r\n" + recent)) << Settings().toStdString();
}

TEST_F(WindowTest, ConversionWithDoubleDummyShowsTheAnalysis) {
    if (!IsDoubleDummyAvailable()) GTEST_SKIP() << "built without the double-dummy analysis";
    const QString input = WorkFile("hands.lin");
    WriteBytes(input, kOneBoardLin);
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kTextFile)));
    ClickIndicator(Box("cbDoubleDummy"));
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {WorkFile("hands.txt")};
    QTest::mouseClick(Button("btConvert"), Qt::LeftButton);
    EXPECT_TRUE(messages_.errors.empty());
    const QString memo = Memo()->toPlainText();
    // The memo holds the trick table for each declarer and a par line below the listing.
    EXPECT_TRUE(memo.contains("\n\nTricks    NT  S  H  D  C\nNorth  ")) << memo.toStdString();
    EXPECT_TRUE(memo.contains("\nPar: ")) << memo.toStdString();
    // The text file is the memo with CRLF line ends and a final CRLF, so the memo shows the whole
    // of this short output.
    EXPECT_EQ(ReadBytes(WorkFile("hands.txt")), memo.toUtf8().replace("\n", "\r\n") + "\r\n");

    ClickIndicator(Output()->button(KindNumber(OutputKind::kPbnFile)));
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {WorkFile("hands.pbn")};
    QTest::mouseClick(Button("btConvert"), Qt::LeftButton);
    // PBN output carries the analysis as a DoubleDummyTricks tag.
    EXPECT_TRUE(ReadBytes(WorkFile("hands.pbn")).contains("\r\n[DoubleDummyTricks \""));
}

}  // namespace
}  // namespace boardlark

namespace boardlark {
namespace {

// Drags the mime data over the window and drops it there, as a file manager does.
bool DropOn(QWidget* target, const QMimeData& data) {
    // Both events are built on the stack and delivered at once by sendEvent, so data only needs to
    // live through this call.
    const QPoint where = target->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // Without an accepted drag enter, the drop is never sent, as with a real drag.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Local paths become file URLs, the form a file manager puts in the drag data.
bool DropFilesOn(QWidget* target, const QStringList& names) {
    QList<QUrl> urls;
    for (const QString& name : names) urls.push_back(QUrl::fromLocalFile(name));
    QMimeData data;
    data.setUrls(urls);
    return DropOn(target, data);
}

// A hand record as it is copied from a hand history: one line beginning "pn|".
const QByteArray kSingleHandRecord =
    "pn|a,b,c,d|st||md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|rh||ah|Board 3|sv|e|"
    "mb|1S|mb|p|mb|p|mb|p|pg||pc|SA|pc|S2|pc|S3|pc|S4|pg||mc|7|";

// The output of a run of the command line's kind over the lin in a file, for comparison.
QByteArray ReferenceOutput(const QString& folder, const QByteArray& lin, OutputKind kind) {
    // Writes both files into the folder given. Callers pass the configuration folder, so the work
    // folder holds only what the window wrote.
    const QString input = folder + QStringLiteral("/reference.lin");
    const QString output = folder + QStringLiteral("/reference.out");
    WriteBytes(input, lin);
    RunOptions options;
    options.outputKind = kind;
    // RunConversion is called with default options except the output kind.
    RunConversion(ToLocalPath(input), ToLocalPath(output), options);
    return ReadBytes(output);
}

TEST_F(WindowTest, DroppedFilesAreConvertedWithTheCurrentChoices) {
    const QString first = WorkFile("monday.lin");
    const QString second = WorkFile("tuesday.lin");
    WriteBytes(first, kOneBoardLin);
    WriteBytes(second, kOneBoardLin);
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    // Neither the memo nor its viewport accepts drops, so a drop over the memo falls to the
    // window.
    EXPECT_FALSE(Memo()->acceptDrops() || Memo()->viewport()->acceptDrops()) << "the window takes the drop";

    // One file: as if chosen in the open dialog, the save dialog follows.
    dialogs_.saveAnswers = {WorkFile("chosen.lin")};
    // The conversion after a drop is awaited by polling the memo, so the check holds whether it
    // runs inside the drop event or after it.
    ASSERT_TRUE(DropFilesOn(window_.get(), {first}));
    const QByteArray line = "qx|1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|pg||";
    ASSERT_TRUE(WaitFor([&] { return Memo()->toPlainText() == QString::fromLatin1(line); }));
    ASSERT_EQ(dialogs_.saveSetups.size(), 1u);
    EXPECT_EQ(dialogs_.saveSetups[0].fileName, WorkFile("monday_Tourney.lin"));
    EXPECT_EQ(ReadBytes(WorkFile("chosen.lin")), line + "\r\n");
    EXPECT_EQ(window_->odConvert().fileName, first);

    // Several: each to its proposed name, one line each in the memo.
    ASSERT_TRUE(DropFilesOn(window_.get(), {first, second}));
    ASSERT_TRUE(WaitFor([&] { return Memo()->toPlainText().contains("tuesday"); }));
    EXPECT_EQ(Memo()->toPlainText(), first + " -> " + WorkFile("monday_Tourney.lin") + " (1 board)\n" + second +
                                         " -> " + WorkFile("tuesday_Tourney.lin") + " (1 board)");
    EXPECT_EQ(dialogs_.saveSetups.size(), 1u);
    EXPECT_EQ(ReadBytes(WorkFile("tuesday_Tourney.lin")), line + "\r\n");
    EXPECT_TRUE(messages_.errors.empty());

    // Text without files, as a browser drags a link: converted as if pasted.
    QMimeData text;
    // Text with no URLs, as a browser drags it.
    text.setText(QString::fromLatin1(kSingleHandRecord));
    dialogs_.saveAnswers = {WorkFile("dropped.lin")};
    ASSERT_TRUE(DropOn(window_.get(), text));
    ASSERT_TRUE(WaitFor([&] { return dialogs_.saveSetups.size() == 2; }));
    // Dropped text gets the same proposal as pasted text, in the folder of the last file chosen.
    EXPECT_EQ(dialogs_.saveSetups[1].fileName, WorkFile("pasted_Tourney.lin"));
    EXPECT_EQ(ReadBytes(WorkFile("dropped.lin")), ReferenceOutput(config_.path(), kSingleHandRecord, OutputKind::kLinTourney));
    EXPECT_TRUE(messages_.errors.empty());

    QMimeData nothingToConvert;
    nothingToConvert.setUrls({QUrl(QStringLiteral("file:"))});
    // A file URL with no path offers nothing to convert, so the drop is refused.
    EXPECT_FALSE(DropOn(window_.get(), nothingToConvert));
}

TEST_F(WindowTest, PasteConvertsTheClipboardToAnOutputNamedInTheLastFolder) {
    WriteBytes(SettingsPath(), QFile::encodeName(WorkFolder()) + "\r\n1\r\nFALSE\r\n");
    StartActive();
    QAction* paste = window_->findChild<QAction*>("Paste1");
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->text(), "&Paste");
    // The action's shortcut is the platform's standard Paste key, Ctrl+V here.
    EXPECT_EQ(paste->shortcut(), QKeySequence(QKeySequence::Paste));

    QGuiApplication::clipboard()->setText(QString::fromLatin1(kSingleHandRecord));
    dialogs_.saveAnswers = {WorkFile("board3.pbn")};
    QRadioButton* pbn = Output()->button(KindNumber(OutputKind::kPbnFile));
    pbn->setFocus();
    ASSERT_TRUE(WaitFor([&] { return pbn->hasFocus(); }));
    // Ctrl+V on a focused radio button reaches the window's Paste action.
    QTest::keyClick(pbn, Qt::Key_V, Qt::ControlModifier);

    ASSERT_EQ(dialogs_.saveSetups.size(), 1u);
    // The proposal "pasted.pbn" goes in the folder read from the settings file.
    EXPECT_EQ(dialogs_.saveSetups[0].fileName, WorkFile("pasted.pbn")) << "proposed in the last folder";
    EXPECT_TRUE(messages_.errors.empty());
    const QByteArray expected = ReferenceOutput(config_.path(), kSingleHandRecord, OutputKind::kPbnFile);
    EXPECT_EQ(ReadBytes(WorkFile("board3.pbn")), expected);
    // The file ends with CRLF and the memo has no final line end, hence the added newline and the
    // CRLF swap.
    EXPECT_EQ(Memo()->toPlainText() + "\n", QString::fromLatin1(expected).replace("\r\n", "\n"));
    // Settings are rewritten unchanged: a paste records no folder.
    EXPECT_EQ(Settings(), QFile::encodeName(WorkFolder()) + "\r\n1\r\nFALSE\r\n")
        << "the clipboard has no folder to record";
    EXPECT_TRUE(pbn->hasFocus());

    // The memo is read-only: Ctrl+V there converts the clipboard too, and types nothing.
    Memo()->setPlainText("");
    Memo()->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Memo()->hasFocus(); }));
    // Ctrl+V in the memo runs the paste, but no save answer is queued, so the dialog cancels and
    // nothing is written.
    QTest::keyClick(Memo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Memo()->toPlainText(), "");
    EXPECT_EQ(dialogs_.saveSetups.size(), 2u) << "the save dialog, cancelled";

    // Nothing on the clipboard: said so, and no dialog.
    QGuiApplication::clipboard()->setText(QStringLiteral(" \n"));
    // Whitespace-only clipboard text is reported in an error box, and no save dialog appears.
    paste->trigger();
    EXPECT_EQ(messages_.errors, std::vector<QString>{"Nothing to convert: the clipboard holds no text. "
                                                     "Copy lin text or a handviewer link first."});
    EXPECT_EQ(dialogs_.saveSetups.size(), 2u);
}

// Enough boards for a run to last well beyond the moment before the bar shows.
QString WriteLongInput(const QString& path) {
    // The header lines once, then 250000 copies of the board, about the length of kOneBoardLin's
    // board part each.
    QByteArray lin = kOneBoardLin.left(kOneBoardLin.indexOf("qx|"));
    const QByteArray board = kOneBoardLin.mid(kOneBoardLin.indexOf("qx|"));
    for (int i = 0; i < 250000; ++i) lin += board;
    WriteBytes(path, lin);
    return path;
}

class LongRunTest : public WindowTest {
protected:
    // Converts a long file to text with play; once the bar shows and has moved
    // past the checking pass (its first fifth) into the conversion, the action
    // is taken, as a person would while the output is written. Returns the input.
    QString ConvertLongInputAnd(const std::function<void()>& whileRunning) {
        // Start comes after the long input is written, so the window and the file exist before the
        // click.
        const QString input = WriteLongInput(WorkFile("long.lin"));
        Start();
        ClickIndicator(Output()->button(KindNumber(OutputKind::kTextFile)));
        ClickIndicator(Box("cbPlay"));
        QTimer watcher;
        // The timer fires on the window's thread during click(). click() returns only once the run
        // has ended, with events handled meanwhile.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!Button("btCancel")->isVisible() || Control<QProgressBar>("pbRun")->value() <= 20) return;
            // The timer is stopped before the action, so the action runs once even if it spins the
            // event loop and more ticks fall due.
            watcher.stop();
            whileRunning();
        });
        watcher.start(5);
        dialogs_.openAnswers = {input};
        dialogs_.saveAnswers = {WorkFile("long.txt")};
        Button("btConvert")->click();
        return input;
    }
};

// "Cancelled: INPUT", then where the partial output of a new file is.
void ExpectPartialOutputShown(const QString& memo, const QString& status, const QString& input, const QString& output) {
    // captured(0) includes the parentheses and the trailing space, for example "(37 boards) ",
    // which the expected texts rely on.
    const QRegularExpression partial(QStringLiteral("\\((\\d+) boards?\\) "));
    const QRegularExpressionMatch boards = partial.match(memo);
    ASSERT_TRUE(boards.hasMatch()) << memo.toStdString();
    const QString counted = boards.captured(0);
    EXPECT_EQ(memo, "Cancelled: " + input + "\nThe partial output " + counted + "is in " + output);
    EXPECT_EQ(status, "Cancelled: partial output " + counted + "in " + output);
}

TEST_F(LongRunTest, KeepsTheWindowAnsweringAndStopsOnCancel) {
    bool controlsWereOff = false;
    bool dropWasRefused = false;
    bool escWasAskedAbout = false;
    const QString input = ConvertLongInputAnd([&] {
        // While running, Convert, Verify, the output kinds and Paste are all disabled, so no
        // second run can start.
        controlsWereOff = !Button("btConvert")->isEnabled() && !Button("btVerify")->isEnabled() &&
                          !Output()->isEnabled() && !window_->findChild<QAction*>("Paste1")->isEnabled();
        // DropFilesOn returns false when the window refuses the drag or the drop.
        dropWasRefused = !DropFilesOn(window_.get(), {WorkFile("long.lin")});
        // Esc during a run asks first; answered no, the run goes on.
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        escWasAskedAbout = messages_.questions == std::vector<QString>{"A run is under way. Stop it and quit?"} &&
                           window_->isVisible() && window_->isRunning();
        QTest::mouseClick(Button("btCancel"), Qt::LeftButton);
    });

    EXPECT_TRUE(controlsWereOff);
    EXPECT_TRUE(dropWasRefused) << "no second run while one is under way";
    EXPECT_TRUE(escWasAskedAbout);
    EXPECT_TRUE(window_->isVisible());
    // After Cancel, the memo and the status line name the partial output and its board count.
    ExpectPartialOutputShown(Memo()->toPlainText(), window_->findChild<StatusLine*>("lbStatus")->message(), input,
                             WorkFile("long.txt"));
    EXPECT_TRUE(messages_.errors.empty()) << "a cancelled run is no failure to report";
    // The partial output stays in place as long.txt, with no temporary file beside it.
    EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files), QStringList({"long.lin", "long.txt"}));
    EXPECT_FALSE(Control<QProgressBar>("pbRun")->isVisible() || Button("btCancel")->isVisible());
    EXPECT_TRUE(Button("btConvert")->isEnabled());

    // The next run goes as any other.
    const QString small = WorkFile("small.lin");
    WriteBytes(small, kOneBoardLin);
    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    dialogs_.openAnswers = {small};
    dialogs_.saveAnswers = {WorkFile("small_Tourney.lin")};
    Button("btConvert")->click();
    EXPECT_EQ(Memo()->toPlainText(),
              "qx|1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|pg||");
}

TEST_F(LongRunTest, ClosingTheWindowStopsTheRunAndClosesWhenItHasEnded) {
    bool stayedOpenUntilTheRunEnded = false;
    messages_.answerYes = true;
    // With answerYes set, Esc during the run asks and then stops the run; the window stays visible
    // until the run ends.
    const QString input = ConvertLongInputAnd([&] {
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        stayedOpenUntilTheRunEnded = window_->isVisible();
    });

    EXPECT_EQ(messages_.questions, std::vector<QString>{"A run is under way. Stop it and quit?"});
    EXPECT_TRUE(stayedOpenUntilTheRunEnded);
    EXPECT_TRUE(Memo()->toPlainText().startsWith("Cancelled: " + input + "\n"));
    ASSERT_TRUE(WaitFor([&] { return !window_->isVisible(); }));
    // Closing after the cancelled run saves the input's folder, kind 0 and play TRUE.
    EXPECT_EQ(Settings(), QFile::encodeName(WorkFolder()) + "\r\n0\r\nTRUE\r\n");
}

}  // namespace
}  // namespace boardlark

#include <time.h>

#include <QScreen>

#include "window/memo_filler.h"
#include "window/status_line.h"
#include "window/window_placement.h"

namespace boardlark {
namespace {

TEST_F(WindowTest, SaveDialogAsksBeforeReplacingAFileUnlessAppending) {
    const QString input = WorkFile("hands.lin");
    const QString output = WorkFile("hands.txt");
    WriteBytes(input, kOneBoardLin);
    WriteBytes(output, "the listing of yesterday\r\n");
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kTextFile)));

    // No: the save dialog comes back, and giving up there touches nothing.
    messages_.answerYes = false;
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {output};
    Button("btConvert")->click();
    // The replace question names the chosen output file.
    EXPECT_EQ(messages_.questions, std::vector<QString>{"Replace the existing file?\n" + output});
    ASSERT_EQ(dialogs_.saveSetups.size(), 2u);
    // After No, the save dialog returns on the chosen name. Its queue is now empty, so it cancels
    // and the old file stays.
    EXPECT_EQ(dialogs_.saveSetups[1].fileName, output) << "the dialog comes back on the name chosen";
    EXPECT_EQ(ReadBytes(output), "the listing of yesterday\r\n");

    // Yes: replaced.
    messages_.answerYes = true;
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {output};
    Button("btConvert")->click();
    EXPECT_EQ(messages_.questions.size(), 2u);
    const QByteArray listing = ReferenceOutput(config_.path(), kOneBoardLin, OutputKind::kTextFile);
    // Replaced: the file holds exactly what a command-line run of the same input writes.
    EXPECT_EQ(ReadBytes(output), listing);

    // Appending needs the file: no question.
    ClickIndicator(Box("cbAppend"));
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {output};
    Button("btConvert")->click();
    EXPECT_EQ(messages_.questions.size(), 2u);
    EXPECT_TRUE(ReadBytes(output).startsWith(listing));
    EXPECT_GT(ReadBytes(output).size(), listing.size());
    EXPECT_TRUE(messages_.errors.empty());
}

TEST_F(WindowTest, DialogsSayWhatTheyAreForAndStartAtHomeWithoutAFolder) {
    const QString input = WorkFile("hands.lin");
    WriteBytes(input, kOneBoardLin);
    WriteBytes(SettingsPath(), "\r\n1\r\nFALSE\r\n");  // a session that chose no file
    Start();
    const struct {
        int kind;
        const char* saveTitle;
    } rows[] = {
        {KindNumber(OutputKind::kTextFile), "Save the text file as"},
        {KindNumber(OutputKind::kPbnFile), "Save the PBN file as"},
        {KindNumber(OutputKind::kDeepFinesse), "Save the Deep Finesse file as"},
        {KindNumber(OutputKind::kForumPartnersEW), "Save the forum post as"},
        {KindNumber(OutputKind::kLinTourney), "Save the tournament lin file as"},
        {KindNumber(OutputKind::kLinTeaching), "Save the teaching table lin file as"},
    };
    // Every kind's save dialog has its own title, while the open dialog's title for converting
    // stays the same.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.saveTitle);
        ClickIndicator(Output()->button(row.kind));
        dialogs_.openAnswers = {input};
        Button("btConvert")->click();  // the save dialog is cancelled
        EXPECT_EQ(dialogs_.openSetups.back().title, "Open a lin file to convert");
        EXPECT_EQ(dialogs_.saveSetups.back().title, row.saveTitle);
    }
    Button("btVerify")->click();
    EXPECT_EQ(dialogs_.openSetups.back().title, "Open a lin file to verify");

    FileDialogSetup setup = window_->odConvert();
    setup.fileName = QStringLiteral("*.lin");
    setup.initialDir.clear();
    // The pattern name with no folder starts in the home folder.
    EXPECT_EQ(DialogStartFolder(setup), QDir::homePath());
    setup.initialDir = WorkFolder();
    EXPECT_EQ(DialogStartFolder(setup), WorkFolder());
    setup.fileName = input;
    // A real file name starts in that file's folder, given without a trailing slash.
    EXPECT_EQ(DialogStartFolder(setup), work_.path());
}

// Tab moves focus out of the read-only memo and inserts nothing.
TEST_F(WindowTest, TabLeavesTheMemo) {
    StartActive();
    Memo()->setPlainText("text");
    Memo()->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Memo()->hasFocus(); }));
    QTest::keyClick(Memo(), Qt::Key_Tab);
    EXPECT_FALSE(Memo()->hasFocus());
    EXPECT_EQ(Memo()->toPlainText(), "text");
}

TEST(WindowPlacement, OpensAtItsDesignPositionWhenItFitsAndOnTheScreenOtherwise) {
    const QRect design(257, 165, 540, 444);
    const QSize minimum(540, 400);
    const QMargins frame(4, 30, 4, 4);
    // The window is placed from its design rectangle, its minimum size and the frame margins: 4 px
    // at the sides and bottom, 30 px on top.
    const struct {
        const char* name;
        QRect available;
        QRect placed;
    } rows[] = {
        {"full HD", {0, 0, 1920, 1040}, design},
        {"1366x768 at 150%: moved up", {0, 0, 910, 488}, {257, 40, 540, 444}},
        {"1366x768 at 150% with a panel on top", {0, 32, 910, 480}, {257, 64, 540, 444}},
        {"second screen to the right", {1920, 0, 1280, 1024}, {1920 + 4, 165, 540, 444}},
        {"narrower than the window", {0, 0, 500, 400}, {4, 30, 540, 400}},
    };
    // On 910x488 the framed height 30 + 444 + 4 = 478 fits, so y moves to 40, putting the frame's
    // bottom at 488. The second screen shifts x to 1924, so the left frame edge meets the screen
    // edge. On 500x400 the window shrinks to its 400 minimum height at (4, 30).
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QRect placed = PlaceWithin(design, minimum, row.available, frame);
        EXPECT_EQ(placed, row.placed);
        // Containment is checked only when the framed height fits; the narrow row's 540 width is
        // wider than its screen.
        if (placed.size().height() + frame.top() + frame.bottom() <= row.available.height()) {
            EXPECT_TRUE(row.available.contains(placed.marginsAdded(frame))) << "every control on the screen";
        }
    }
}

TEST_F(WindowTest, ShownWindowLiesWithinItsScreen) {
    Start();
    const QRect available = window_->screen()->availableGeometry();
    // The frame may settle only after show, so the test waits; a timeout is left for the
    // expectation below to report with the sizes.
    WaitFor([&] { return available.contains(window_->frameGeometry()); });
    const QRect frame = window_->frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << "on a screen of " << available.width() << "x" << available.height()
                                           << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                           << frame.height();
}

// The status line after each kind of outcome.
TEST_F(WindowTest, StatusLineSaysHowTheRunEnded) {
    const QString good = WorkFile("good.lin");
    const QString notLin = WorkFile("notes.lin");
    const QString badLabel = WorkFile("bad.lin");
    const QString missing = WorkFile("gone.lin");
    const QString complete = WorkFile("complete.lin");
    const QString output = WorkFile("out.lin");
    // complete.lin holds a deal with all four hands, the only one here that verifies correct.
    WriteBytes(complete, "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|\r\n");
    // Two boards, the same deal in two rooms, for the "Wrote 2 boards" row.
    WriteBytes(good, kOneBoardLin + kOneBoardLin.mid(kOneBoardLin.indexOf("qx|")).replace("qx|o1", "qx|c1"));
    WriteBytes(notLin, "Shopping list: eggs, milk\r\n");
    WriteBytes(badLabel, "qx|oX|md|3S94HQ8764DKT6CK97,,,|sv|o|\r\n");
    const struct {
        const char* button;
        QString input;
        QString status;
    } rows[] = {
        {"btConvert", good, "Wrote 2 boards to " + output},
        {"btConvert", notLin, "No boards found in " + notLin + ": " + output + " left as it was"},
        {"btConvert", badLabel, badLabel + ": 'X' is not a valid integer value"},
        {"btConvert", missing, "File not found: " + missing},
        {"btVerify", complete, "1 deal, correct"},
        {"btVerify", good, "2 deals, 2 not correct"},
        {"btVerify", badLabel, "1 deal, 1 not correct"},
        {"btVerify", missing, "File not found: " + missing},
    };
    // Every replace question is answered yes, so rows can write over out.lin left by earlier rows.
    Start();
    messages_.answerYes = true;
    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    auto* status = window_->findChild<StatusLine*>("lbStatus");
    ASSERT_NE(status, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE((row.button + (": " + row.input)).toStdString());
        dialogs_.openAnswers = {row.input};
        dialogs_.saveAnswers = {output};
        Button(row.button)->click();
        EXPECT_EQ(status->message(), row.status);
        EXPECT_TRUE(status->isVisible());
        // 378 is the memo's bottom (8 + 364) plus 6.
        EXPECT_EQ(status->geometry().topLeft(), QPoint(216, 378)) << "under the memo";
        EXPECT_EQ(status->width(), 310);
        // The height leaves room for two lines, so a long message can wrap.
        EXPECT_GE(status->height(), 2 * status->fontMetrics().lineSpacing()) << "room for two lines";
    }

    // A failure in one board's values names the board.
    const QString badResult = WorkFile("result.lin");
    // The result "ANEX" cannot be read as a number, and the board's label o7 gives "board 7" in
    // the message.
    WriteBytes(badResult, "vg|E,S,I,1,2,A,0,B,0|rs|ANEX|pn|a,b,c,d|\r\n"
                          "qx|o7|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|o|mb|p|\r\n");
    ClickIndicator(Output()->button(KindNumber(OutputKind::kPbnFile)));
    dialogs_.openAnswers = {badResult};
    dialogs_.saveAnswers = {output};
    Button("btConvert")->click();
    EXPECT_EQ(status->message(), badResult + ", board 7: 'A' is not a valid integer value");
}

// After a run that found no board the status says what became of the output:
// an existing file is left as it was, a new one is empty, an appending run
// adds only its parting empty line. Appending boards says "Added".
TEST_F(WindowTest, StatusSaysWhatBecameOfTheOutput) {
    const QString noBoards = WorkFile("header_only.lin");
    const QString good = WorkFile("good.lin");
    const QString output = WorkFile("out.txt");
    WriteBytes(noBoards, "vg|Window test,Round 1,I,1,1,Alpha,0,Beta,0|\r\npn|Sam,Wes,Nora,Ed|\r\n");
    WriteBytes(good, kOneBoardLin);
    const QByteArray yesterday = "the listing of yesterday\r\n";
    const struct {
        const char* name;
        QString input;
        bool existed;
        bool append;
        QString status;
        QByteArray after;
    } rows[] = {
        {"new output", noBoards, false, false, "No boards found in " + noBoards + ": " + output + " is empty", ""},
        {"existing output", noBoards, true, false, "No boards found in " + noBoards + ": " + output + " left as it was",
         yesterday},
        {"appending", noBoards, true, true,
         "No boards found in " + noBoards + ": only an empty line added to " + output, yesterday + "\r\n"},
        {"appending a board", good, true, true, "Added 1 board to " + output, ""},
    };
    Start();
    messages_.answerYes = true;
    ClickIndicator(Output()->button(KindNumber(OutputKind::kTextFile)));
    auto* status = window_->findChild<StatusLine*>("lbStatus");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(output);
        // Each row starts from no output, or from yesterday's listing when the row says the file
        // existed.
        if (row.existed) WriteBytes(output, yesterday);
        if (Box("cbAppend")->isChecked() != row.append) ClickIndicator(Box("cbAppend"));
        dialogs_.openAnswers = {row.input};
        dialogs_.saveAnswers = {output};
        Button("btConvert")->click();
        EXPECT_EQ(status->message(), row.status);
        // The appending row that writes a board has no exact content to compare, so it is skipped
        // here.
        if (!row.after.isEmpty() || !row.existed) {
            EXPECT_EQ(ReadBytes(output), row.after);
        }
    }
    EXPECT_TRUE(messages_.errors.empty());

    // Pasted text without a board: said at once, no file asked for or written.
    QGuiApplication::clipboard()->setText(QStringLiteral("Shopping list: eggs, milk"));
    const size_t saveDialogs = dialogs_.saveSetups.size();
    // Pasted text with no board is reported in the status before any save dialog, and no "pasted"
    // file is created.
    window_->Paste1Click();
    EXPECT_EQ(dialogs_.saveSetups.size(), saveDialogs);
    EXPECT_EQ(status->message(), "No boards found in the clipboard");
    EXPECT_FALSE(QFile::exists(WorkFile("pasted.txt")));
    EXPECT_TRUE(messages_.errors.empty());
}

// A failure in a deep folder at the window's first size: the status line
// keeps the file's name and the whole message after it, cutting folders only.
TEST_F(WindowTest, StatusLineKeepsTheFileNameAndTheEndOfTheMessage) {
    const QString folder = WorkFolder() + "Bridge hand records from the club/2026/Teaching problems/";
    const QString input = folder + "zb_teaching_problems.lin";
    // The label "o1x" is not a number, so the run fails with a message that begins with the long
    // input path.
    WriteBytes(input, "qx|o1x|md|3S94HQ8764DKT6CK97,,,|sv|o|\r\n");
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {folder + "out.lin"};
    Button("btConvert")->click();
    auto* status = window_->findChild<StatusLine*>("lbStatus");
    const QString message = input + ": '1x' is not a valid integer value";
    EXPECT_EQ(status->message(), message);
    EXPECT_EQ(status->toolTip(), message);
    const QString shown = status->text();
    // At the design width the whole message does not fit, so the shown text must differ from it.
    EXPECT_NE(shown, message) << "too wide for the line as it is";
    EXPECT_TRUE(shown.endsWith("zb_teaching_problems.lin: '1x' is not a valid integer value")) << shown.toStdString();
    // From its first slash on, the shown text is the tail of the message: only a leading part was
    // replaced.
    EXPECT_TRUE(message.endsWith(shown.mid(shown.indexOf('/')))) << "only folders at the start are cut";
    // The shortened text fits the label's width in its own font.
    EXPECT_LE(status->fontMetrics().horizontalAdvance(shown), status->width());

    // A wider window shows it whole again.
    window_->resize(1400, 444);
    EXPECT_EQ(status->text(), message);
}

TEST(StatusLines, VerifierReportCountsDealsThatAreNotCorrect) {
    using V = DealVerdict;
    const QString name = QStringLiteral("/home/u/x.lin");
    EXPECT_EQ(VerifyStatus({}, name), "No deals found in /home/u/x.lin");
    EXPECT_EQ(VerifyStatus({V::kUnfinished}, name), "No deals found in /home/u/x.lin");
    EXPECT_EQ(VerifyStatus({V::kCorrect}, name), "1 deal, correct");
    EXPECT_EQ(VerifyStatus({V::kCorrect, V::kCorrect}, name), "2 deals, all correct");
    EXPECT_EQ(VerifyStatus({V::kCorrect, V::kFaulty, V::kCorrect, V::kUnfinished, V::kFaulty}, name),
              "4 deals, 2 not correct");
    EXPECT_EQ(SeveralFilesStatus(2, 3, 1), "Converted 2 of 3 files: 1 board written");
    EXPECT_EQ(SizeInWords(17), "17 bytes");
    // SizeInWords examples: 1536 bytes is 1.5 KB, which shows rounded to "2 KB"; 130 MiB shows
    // with one decimal.
    EXPECT_EQ(SizeInWords(1536), "2 KB");
    EXPECT_EQ(SizeInWords(std::uint64_t{130} << 20), "130.0 MB");
}

// CPU time of the calling thread, in milliseconds.
qint64 ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds combined into whole milliseconds; the clock call's return value is
    // not checked.
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Watches the window while a run goes on, from a timer on the window's thread:
// how long the window's thread worked between two ticks (the longest hold; a
// busy machine that leaves the thread waiting for a core does not count), the
// longest gap between ticks in all, and each text the progress bar showed.
class RunWatcher {
public:
    explicit RunWatcher(QProgressBar* bar) {
        QObject::connect(&ticks_, &QTimer::timeout, [this, bar] {
            const qint64 cpu = ThreadCpuMs();
            // Each tick measures the CPU time the thread used since the previous tick. With 10 ms
            // ticks, a thread busy for 150 ms gives a hold and a gap of about 150; a thread
            // waiting 150 ms for a core gives the gap but a hold near 0.
            const qint64 held = cpu - cpuAtTick_;
            cpuAtTick_ = cpu;
            maxGapMs = std::max(maxGapMs, sinceTick_.restart());
            if (held > longestHoldMs) {
                longestHoldMs = held;
                // The bar's text at the tick that ends the longest hold, or "no run" when the bar
                // was hidden then.
                longestHoldDuring = bar->isVisible() ? bar->text() : QStringLiteral("no run");
            }
            if (bar->isVisible()) noteText(bar->text());
            if (onTick) onTick();
        });
        // Every step the bar takes, also those too short for a tick or before it shows.
        QObject::connect(bar, &QProgressBar::valueChanged, [this, bar] { noteText(bar->text()); });
        // The baseline is set at construction, so the first tick measures from here.
        cpuAtTick_ = ThreadCpuMs();
        sinceTick_.start();
        ticks_.start(10);
    }
    // Only changes are kept: a repeat of the last text is dropped, so barTexts lists the steps in
    // order.
    void noteText(const QString& text) {
        if (barTexts.empty() || barTexts.back() != text) barTexts.push_back(text);
    }
    bool showed(const QString& start) const {
        return std::any_of(barTexts.begin(), barTexts.end(), [&](const QString& text) { return text.startsWith(start); });
    }
    qint64 longestHoldMs = 0;
    qint64 maxGapMs = 0;
    QString longestHoldDuring;
    QStringList barTexts;
    std::function<void()> onTick;

private:
    QTimer ticks_;
    QElapsedTimer sinceTick_;
    qint64 cpuAtTick_ = 0;
};

// Clicks Cancel once the bar has shown a text beginning with step, and checks
// that the click was heard at once and the run had stopped within a second.
class CancelAtStep {
public:
    CancelAtStep(RunWatcher& watcher, QPushButton* cancel, QProgressBar* bar, const QString& step)
        : watcher_(watcher) {
        // Replaces the watcher's onTick, so one watcher serves a single CancelAtStep.
        watcher.onTick = [this, cancel, bar, step] {
            // sinceCancel_ becomes valid at the click, so the click happens at most once.
            if (sinceCancel_.isValid() || !watcher_.showed(step) || !cancel->isVisible()) return;
            QTest::mouseClick(cancel, Qt::LeftButton);
            sinceCancel_.start();
            // Read in the same tick as the click: the bar must already say "Cancelling..." and
            // Cancel must be disabled, or the click was not handled at once.
            barAfterCancel_ = bar->text();
            cancelStayedOn_ = cancel->isEnabled();
        };
    }
    // Called once the run has ended; returns how long it took to stop, in ms.
    qint64 expectStoppedWithinASecond() const {
        // If the step never showed, the failure lists every bar text seen, and -1 tells the caller
        // there is no time to record.
        if (!sinceCancel_.isValid()) {
            ADD_FAILURE() << "no Cancel: " << watcher_.barTexts.join(" | ").toStdString();
            return -1;
        }
        // Measured when called, after click() has returned, so the time runs from Cancel to the
        // end of the run.
        const qint64 stoppedAfter = sinceCancel_.elapsed();
        EXPECT_LT(stoppedAfter, 1000);
        EXPECT_EQ(barAfterCancel_, "Cancelling...");
        EXPECT_FALSE(cancelStayedOn_) << "Cancel is off once heard";
        return stoppedAfter;
    }

private:
    const RunWatcher& watcher_;
    QElapsedTimer sinceCancel_;
    QString barAfterCancel_;
    bool cancelStayedOn_ = true;
};

// An input whose text listing with play is about 134 MB.
QString WriteHugeInput(const QString& path) {
    QByteArray lin = kOneBoardLin.left(kOneBoardLin.indexOf("qx|"));
    const QByteArray board = kOneBoardLin.mid(kOneBoardLin.indexOf("qx|"));
    // Reserving space for all 350000 copies up front avoids regrowing a buffer of over a hundred
    // megabytes on each append.
    lin.reserve(lin.size() + board.size() * 350000);
    for (int i = 0; i < 350000; ++i) lin += board;
    WriteBytes(path, lin);
    return path;
}

// Slow: a conversion of 134 MB. The window answers all along, the bar names
// each step, and the memo shows the head of the output with where the rest is.
TEST_F(WindowTest, Slow_HugeOutputLeavesTheWindowAnswering) {
#ifdef BOARDLARK_SANITIZED
    GTEST_SKIP() << "the sanitizers slow every step: the window's latency is measured in the normal build";
#endif
    const QString input = WriteHugeInput(WorkFile("huge.lin"));
    const QString output = WorkFile("huge.txt");
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kTextFile)));
    ClickIndicator(Box("cbPlay"));
    RunWatcher watcher(Control<QProgressBar>("pbRun"));
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {output};
    Button("btConvert")->click();

    EXPECT_TRUE(messages_.errors.empty());
    const qint64 outputSize = QFileInfo(output).size();
    // Checks the listing is really over 134 MB; the latency limits below mean little for a smaller
    // file.
    ASSERT_GT(outputSize, 134000000);
    RecordProperty("longest_hold_ms", static_cast<int>(watcher.longestHoldMs));
    RecordProperty("longest_gap_ms", static_cast<int>(watcher.maxGapMs));
    RecordProperty("longest_hold_during", watcher.longestHoldDuring.toStdString());
    // Under 100 ms of the window thread's own work between any two ticks, and no tick more than a
    // second late.
    EXPECT_LT(watcher.longestHoldMs, 100) << "the window was held during " << watcher.longestHoldDuring.toStdString();
    EXPECT_LT(watcher.maxGapMs, 1000) << "the window did not answer for a second";
    EXPECT_TRUE(watcher.showed("Reading ")) << watcher.barTexts.join(" | ").toStdString();
    EXPECT_TRUE(watcher.showed("Showing the output")) << watcher.barTexts.join(" | ").toStdString();

    const QString memo = Memo()->toPlainText();
    // The memo stays under 5 Mi characters while the file is over 134 MB, so only its head is
    // shown.
    EXPECT_LT(memo.size(), 5 << 20);
    EXPECT_TRUE(memo.startsWith("Brd 1    AK8 "));
    const QString lastLine = memo.mid(memo.lastIndexOf('\n') + 1);
    // The last memo line says how much more there is and where the file is.
    EXPECT_TRUE(lastLine.startsWith("... ") && lastLine.endsWith(" MB more in " + output)) << lastLine.toStdString();
    // The head shown is the file's head, line for line.
    const QString shown = memo.left(memo.lastIndexOf('\n'));
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file has CRLF line ends, so twice the shown length in bytes reads past the head. After
    // the CRLF swap it must start with the memo's head plus a line feed.
    EXPECT_EQ(shown + "\n", QString::fromLatin1(file.read(shown.size() * 2)).replace("\r\n", "\n").left(shown.size() + 1));
    EXPECT_EQ(window_->findChild<StatusLine*>("lbStatus")->message(), "Wrote 350000 boards to " + output);
}

// Slow: a text listing with play of 96 MB, cancelled while it is read (the
// play is merged beside each board as it is written). The bar says
// "Cancelling..." at once and the run has stopped within a second.
TEST_F(WindowTest, Slow_CancelDuringTheReadingWithPlayTakesEffectWithinASecond) {
#ifdef BOARDLARK_SANITIZED
    GTEST_SKIP() << "the sanitizers slow every step: the window's latency is measured in the normal build";
#endif
    const QString input = WriteLongInput(WorkFile("long.lin"));
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kTextFile)));
    ClickIndicator(Box("cbPlay"));
    RunWatcher watcher(Control<QProgressBar>("pbRun"));
    // Cancel is clicked once the bar has shown a "Reading " step, while the play is being merged.
    const CancelAtStep cancel(watcher, Button("btCancel"), Control<QProgressBar>("pbRun"), "Reading ");
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {WorkFile("long.txt")};
    Button("btConvert")->click();
    cancel.expectStoppedWithinASecond();
    ExpectPartialOutputShown(Memo()->toPlainText(), window_->findChild<StatusLine*>("lbStatus")->message(), input,
                             WorkFile("long.txt"));
    EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files), QStringList({"long.lin", "long.txt"}));
}

// Cancel while the memo fills: the window stops filling at once and says where
// the whole output is; the conversion itself had ended well.
TEST(MemoFiller, CancelStopsTheFillingAndSaysWhereTheOutputIs) {
    QPlainTextEdit memo;
    MemoContent content;
    // Each piece is 4000 'x', a line feed and its index, so 4002 to 4004 characters.
    for (int i = 0; i < 200; ++i) content.pieces.push_back(QString(4000, QLatin1Char('x')) + "\n" + QString::number(i));
    // shownChars is set to 200 × 4005, at least the total size of the pieces.
    content.shownChars = 200 * 4005;
    std::atomic<bool> cancel{false};
    int ticks = 0;
    QTimer canceller;
    // A zero timer fires on the first pass of the event loop, which FillMemo runs while it fills;
    // the counter sets the flag only on that first tick.
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (++ticks == 1) cancel = true;  // the click that comes before the first piece
    });
    canceller.start(0);
    // Cancelled, FillMemo returns false and ends the memo with a note naming the output file.
    EXPECT_FALSE(FillMemo(&memo, content, cancel, QStringLiteral("/tmp/out.txt")));
    const QString text = memo.toPlainText();
    EXPECT_TRUE(text.endsWith("\n... the rest is not shown; the whole output is in /tmp/out.txt"));
    EXPECT_LT(text.size(), 200 * 4005);

    // Filling the same memo again with no cancel returns true and leaves exactly the pieces joined
    // by line feeds, with none of the earlier cancelled text.
    cancel = false;
    EXPECT_TRUE(FillMemo(&memo, content, cancel, QStringLiteral("/tmp/out.txt")));
    EXPECT_EQ(memo.toPlainText(), content.pieces.join('\n'));
    // The edit, editable as constructed, stays editable: FillMemo does not make it read-only.
    EXPECT_FALSE(memo.isReadOnly());
}

// A run that fails or is cancelled leaves the file it would have replaced as
// it was.
TEST_F(WindowTest, FailedRunKeepsTheFileItWouldReplace) {
    const QString input = WorkFile("bad.lin");
    const QString output = WorkFile("bad_Tourney.lin");
    WriteBytes(input, "qx|oX|md|3S94HQ8764DKT6CK97,,,|sv|o|\r\n");
    WriteBytes(output, "the file of yesterday\r\n");
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    messages_.answerYes = true;
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {output};
    Button("btConvert")->click();
    EXPECT_EQ(messages_.errors, std::vector<QString>{input + ": 'X' is not a valid integer value"});
    // The memo says the error, then that the existing output is left as it was; the file's bytes
    // confirm it, and no temporary file remains.
    EXPECT_EQ(Memo()->toPlainText(), input + ": 'X' is not a valid integer value\n" + output + " is left as it was");
    EXPECT_EQ(ReadBytes(output), "the file of yesterday\r\n");
    EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files), QStringList({"bad.lin", "bad_Tourney.lin"}));
}

// A cancelled run too.
TEST_F(LongRunTest, CancelledRunKeepsTheFileItWouldReplace) {
    const QByteArray before = "the listing of yesterday\r\n";
    WriteBytes(WorkFile("long.txt"), before);
    messages_.answerYes = true;
    const QString input = ConvertLongInputAnd([&] { QTest::mouseClick(Button("btCancel"), Qt::LeftButton); });
    // Cancelling a run over an existing file keeps that file as it was; the status names only the
    // input.
    EXPECT_EQ(Memo()->toPlainText(), "Cancelled: " + input + "\n" + WorkFile("long.txt") + " is left as it was");
    EXPECT_EQ(window_->findChild<StatusLine*>("lbStatus")->message(), "Cancelled: " + input);
    EXPECT_EQ(ReadBytes(WorkFile("long.txt")), before);
    EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files), QStringList({"long.lin", "long.txt"}));
}

// The analysis counts the distinct deals (42 in a file of 84 boards, each
// played in two rooms), the bar moving deal by deal; Cancel is heard at once
// ("Cancelling...") and the run has stopped within a second.
TEST_F(WindowTest, ProgressCountsTheDealsAndCancelStopsTheAnalysisWithinASecond) {
    if (!IsDoubleDummyAvailable()) GTEST_SKIP() << "built without the double-dummy analysis";
    const QString input = QStringLiteral(BOARDLARK_CORPUS "/real/ab_84_boards.lin");
    // Skipped when the corpus file is absent, so builds without the corpus still pass.
    if (!QFile::exists(input)) GTEST_SKIP() << "no corpus at " << input.toStdString();
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kTextFile)));
    ClickIndicator(Box("cbDoubleDummy"));
    auto* bar = Control<QProgressBar>("pbRun");
    RunWatcher watcher(bar);
    // Cancel is clicked once the bar shows the analysis of deal 4 of 42.
    const CancelAtStep cancel(watcher, Button("btCancel"), bar, "Analysing deal 4 of 42");
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {WorkFile("analysed.txt")};
    Button("btConvert")->click();
    const qint64 stoppedAfter = cancel.expectStoppedWithinASecond();
    RecordProperty("cancel_during_analysis_ms", static_cast<int>(stoppedAfter));
    std::cout << "Cancel during the analysis stopped the run after " << stoppedAfter << " ms\n";

    // Deal by deal: each deal of the analysis has its step, none is skipped.
    QStringList analysing = watcher.barTexts.filter(QStringLiteral("Analysing deal "));
    ASSERT_GE(analysing.size(), 3) << watcher.barTexts.join(" | ").toStdString();
    // section(' ', 2, 2) takes the third word, the deal number; from the first number seen, each
    // later step must be the next deal.
    const int first = analysing[0].section(' ', 2, 2).toInt();
    for (int i = 0; i < analysing.size(); ++i)
        EXPECT_EQ(analysing[i], QStringLiteral("Analysing deal %1 of 42").arg(first + i));
    ExpectPartialOutputShown(Memo()->toPlainText(), window_->findChild<StatusLine*>("lbStatus")->message(), input,
                             WorkFile("analysed.txt"));

    // The output ends with the last whole board: each board counted is there
    // with its analysis and its auction, and no board more.
    const QRegularExpressionMatch counted =
        QRegularExpression(QStringLiteral("\\((\\d+) boards?\\)")).match(Memo()->toPlainText());
    ASSERT_TRUE(counted.hasMatch());
    const int boards = counted.captured(1).toInt();
    const QByteArray written = ReadBytes(WorkFile("analysed.txt"));
    EXPECT_GT(boards, 0);
    // Boards are counted by "Brd " at the start of a line; the first board opens the file with no
    // CRLF before it.
    EXPECT_EQ(written.count("\r\nBrd ") + (written.startsWith("Brd ") ? 1 : 0), boards);
    // Each board written has its trick table and its auction heading once, so the output ends with
    // a whole board.
    EXPECT_EQ(written.count("\r\nTricks    NT  S  H  D  C\r\n"), boards);
    EXPECT_EQ(written.count("\r\n W   N   E   S\r\n"), boards);
    EXPECT_TRUE(written.endsWith("\r\n")) << written.right(200).toStdString();
}

}  // namespace
}  // namespace boardlark

namespace boardlark {
namespace {

// The close button (the window's close event) and File > Quit during a run ask
// as Esc does: answered no, the run goes on; answered yes, it stops and the
// window closes once it has.
TEST_F(LongRunTest, TheCloseButtonAndQuitDuringARunAskFirst) {
    const QString question = QStringLiteral("A run is under way. Stop it and quit?");
    bool wentOnAfterNo = false;
    bool stayedOpenUntilTheRunEnded = false;
    const QString input = ConvertLongInputAnd([&] {
        messages_.answerYes = false;
        // With No, close() leaves the window open; Quit, also answered No, leaves the run going
        // with Cancel visible and enabled.
        window_->close();
        window_->findChild<QAction*>("Quit1")->trigger();
        wentOnAfterNo = window_->isVisible() && window_->isRunning() && !Button("btCancel")->isHidden() &&
                        Button("btCancel")->isEnabled();
        messages_.answerYes = true;
        // With Yes, the window stays visible until the run has stopped, then closes.
        window_->close();
        stayedOpenUntilTheRunEnded = window_->isVisible();
    });
    // Three questions: the close and the Quit answered No, and the close answered Yes.
    EXPECT_EQ(messages_.questions, std::vector<QString>(3, question));
    EXPECT_TRUE(wentOnAfterNo);
    EXPECT_TRUE(stayedOpenUntilTheRunEnded);
    EXPECT_TRUE(Memo()->toPlainText().startsWith("Cancelled: " + input + "\n"));
    ASSERT_TRUE(WaitFor([&] { return !window_->isVisible(); }));
    // The close that follows the end of the run asks nothing, so the count stays at three.
    EXPECT_EQ(messages_.questions.size(), 3u) << "the close that follows the run asks nothing";
}

// Without a run Esc and Quit close at once.
TEST_F(WindowTest, QuitWithoutARunClosesAtOnce) {
    // With no run, Quit closes at once and asks nothing.
    Start();
    window_->findChild<QAction*>("Quit1")->trigger();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(messages_.questions.empty());
}

TEST_F(WindowTest, SeatChoiceStaysOffForJsonAfterARun) {
    const QString input = WorkFile("hands.lin");
    WriteBytes(input, kOneBoardLin);
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kJson)));
    EXPECT_FALSE(Rotate()->isEnabled());
    dialogs_.openAnswers = {input};
    dialogs_.saveAnswers = {WorkFile("hands.json")};
    Button("btConvert")->click();
    EXPECT_TRUE(messages_.errors.empty());
    EXPECT_TRUE(QFile::exists(WorkFile("hands.json")));
    // JSON keeps the seat choice disabled even after a run re-enables the other controls.
    EXPECT_FALSE(Rotate()->isEnabled()) << "JSON keeps the seats as recorded, after a run too";
    EXPECT_TRUE(Output()->isEnabled());
    // Choosing PBN enables the seat choice again.
    ClickIndicator(Output()->button(KindNumber(OutputKind::kPbnFile)));
    EXPECT_TRUE(Rotate()->isEnabled());
}

// Each choice is in the settings file as soon as it is made: a window killed
// then (a crash, a logout) has lost nothing. The file is not rewritten closing.
TEST_F(WindowTest, ChoicesAreKeptAsSoonAsTheyAreMade) {
    WriteBytes(SettingsPath(), "/bridge/\r\n2\r\n");
    Start();
    ClickIndicator(Output()->button(KindNumber(OutputKind::kPbnFile)));
    // The click rewrites the file at once, with the folder line as read, kind 1 and a play line.
    EXPECT_EQ(Settings(), "/bridge/\r\n1\r\nFALSE\r\n");
    ClickIndicator(Box("cbNotes"));
    // Turning Notes on writes a FALSE double-dummy line before the notes line.
    EXPECT_EQ(Settings(), "/bridge/\r\n1\r\nFALSE\r\nFALSE\r\nTRUE\r\n");
    // The seat choice is not written, so the file is unchanged.
    ClickIndicator(Rotate()->button(2));  // the seat is not kept
    EXPECT_EQ(Settings(), "/bridge/\r\n1\r\nFALSE\r\nFALSE\r\nTRUE\r\n");
    // Writing leaves only the settings file in its folder, with no temporary copy beside it.
    EXPECT_EQ(QDir(config_.path() + "/Boardlark").entryList(QDir::Files), QStringList{"Quillpath.dft"})
        << "no new version left beside it";

    // The next start, as after a kill, shows the choices.
    TfmBoardlark again(&dialogs_, &messages_);
    EXPECT_EQ(again.findChild<RadioGroup*>("rgOutput")->itemIndex(), KindNumber(OutputKind::kPbnFile));
    EXPECT_TRUE(again.findChild<QCheckBox*>("cbNotes")->isChecked());
    EXPECT_EQ(again.odConvert().initialDir, "/bridge/");
}

TEST(RecentFiles, TheLatestComesFirstOnceAndTenAreKept) {
    std::vector<std::string> recent;
    // After eleven adds, the ten newest remain, newest first; /f1 is dropped.
    for (int i = 1; i <= 11; ++i) recent = WithRecentFile(recent, "/f" + std::to_string(i));
    EXPECT_EQ(recent, (std::vector<std::string>{"/f11", "/f10", "/f9", "/f8", "/f7", "/f6", "/f5", "/f4", "/f3",
                                                "/f2"}));
    // Adding a file already in the list moves it to the front, with no duplicate left.
    recent = WithRecentFile(recent, "/f5");
    EXPECT_EQ(recent, (std::vector<std::string>{"/f5", "/f11", "/f10", "/f9", "/f8", "/f7", "/f6", "/f4", "/f3",
                                                "/f2"}));
}

// Separators show as "-", so a menu's layout compares as one list.
QStringList ActionTexts(const QWidget* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) texts.push_back(action->isSeparator() ? "-" : action->text());
    return texts;
}

// File: Open converts as the convert button does, the files converted come
// back in Recent files (across a restart, through the settings file), and
// Show output in folder waits for a run that wrote a file.
TEST_F(WindowTest, FileMenuOpensKeepsRecentFilesAndShowsTheOutputFolder) {
    const QString first = WorkFile("monday.lin");
    const QString second = WorkFile("tuesday.lin");
    WriteBytes(first, kOneBoardLin);
    WriteBytes(second, kOneBoardLin);
    Start();
    EXPECT_EQ(ActionTexts(window_->menuBar()), QStringList({"&File", "&Edit", "&About"}));
    auto* file = window_->findChild<QMenu*>("File1");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ActionTexts(file), QStringList({"&Open...", "&Recent files", "&Show output in folder", "-", "&Quit"}));
    auto* recent = window_->findChild<QMenu*>("Recent1");
    auto* showFolder = window_->findChild<QAction*>("ShowFolder1");
    auto* open = window_->findChild<QAction*>("Open1");
    EXPECT_EQ(open->shortcut(), QKeySequence(QKeySequence::Open));
    // At the start there are no recent files and no output folder, so both items are disabled.
    EXPECT_TRUE(recent->actions().isEmpty());
    EXPECT_FALSE(recent->isEnabled());
    EXPECT_FALSE(showFolder->isEnabled());

    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    // The first Open fails because gone.lin does not exist: one error, nothing written, nothing
    // recent.
    dialogs_.openAnswers = {WorkFile("gone.lin")};
    dialogs_.saveAnswers = {WorkFile("gone_Tourney.lin")};
    open->trigger();
    EXPECT_EQ(dialogs_.openSetups.back().title, "Open a lin file to convert");
    EXPECT_FALSE(showFolder->isEnabled()) << "a run that failed wrote no file";
    EXPECT_TRUE(recent->actions().isEmpty()) << "only files converted are recent";

    for (const QString& input : {first, second}) {
        dialogs_.openAnswers = {input};
        dialogs_.saveAnswers = {QString(input).replace(".lin", "_Tourney.lin")};
        open->trigger();
    }
    // Only the gone.lin failure was reported; both later runs succeeded.
    EXPECT_EQ(messages_.errors.size(), 1u);
    EXPECT_TRUE(QFile::exists(WorkFile("tuesday_Tourney.lin")));
    EXPECT_TRUE(showFolder->isEnabled());
    EXPECT_EQ(window_->outputFolder(), work_.path());
    // Newest first, each numbered with an accelerator: the second file is "&1".
    EXPECT_EQ(ActionTexts(recent), QStringList({"&1 " + second, "&2 " + first}));
    EXPECT_TRUE(recent->isEnabled());
    window_->close();

    // The recent list written at close is read back by a new window; Show output in folder starts
    // disabled, since that window has run nothing yet.
    TfmBoardlark again(&dialogs_, &messages_);
    auto* kept = again.findChild<QMenu*>("Recent1");
    EXPECT_EQ(ActionTexts(kept), QStringList({"&1 " + second, "&2 " + first}));
    EXPECT_FALSE(again.findChild<QAction*>("ShowFolder1")->isEnabled());
    // A recent file converts as if dropped on the window: the save dialog proposes its output.
    const size_t saveDialogs = dialogs_.saveSetups.size();
    // The second entry, monday.lin, skips the open dialog and gets the save dialog with its
    // proposed output.
    kept->actions()[1]->trigger();
    ASSERT_EQ(dialogs_.saveSetups.size(), saveDialogs + 1);
    EXPECT_EQ(dialogs_.saveSetups.back().fileName, WorkFile("monday_Tourney.lin"));
}

// The memo is read-only; a run starts it empty, and a run or a paste without
// boards says so there, not the output before; messages wrap, outputs do not.
TEST_F(WindowTest, MemoIsReadOnlyAndSaysWhatTheLastRunFound) {
    const QString good = WorkFile("good.lin");
    const QString noBoards = WorkFile("header_only.lin");
    const QString output = WorkFile("out.lin");
    WriteBytes(good, kOneBoardLin);
    WriteBytes(noBoards, "vg|Window test,Round 1,I,1,1,Alpha,0,Beta,0|\r\npn|Sam,Wes,Nora,Ed|\r\n");
    StartActive();
    EXPECT_TRUE(Memo()->isReadOnly());
    // The memo is read-only but still selectable from the keyboard, so its text can be copied.
    EXPECT_TRUE(Memo()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    ClickIndicator(Output()->button(KindNumber(OutputKind::kLinTourney)));
    dialogs_.openAnswers = {good};
    dialogs_.saveAnswers = {output};
    Button("btConvert")->click();
    const QString line = "qx|1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,SQ76HKJ2D754C5432|pg||";
    EXPECT_EQ(Memo()->toPlainText(), line);
    EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    Memo()->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Memo()->hasFocus(); }));
    // Typed keys leave the memo's text unchanged.
    QTest::keyClicks(Memo(), "typed");
    EXPECT_EQ(Memo()->toPlainText(), line) << "nothing typed goes in";

    messages_.answerYes = true;
    dialogs_.openAnswers = {noBoards};
    dialogs_.saveAnswers = {output};
    // A run with no boards replaces the output shown with a message, and switches the memo to
    // wrapping.
    Button("btConvert")->click();
    EXPECT_EQ(Memo()->toPlainText(), "No boards found in " + noBoards + ": " + output + " left as it was");
    EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth) << "a message wraps";

    // A paste with no boards replaces the memo's earlier text with its message.
    Memo()->setPlainText(line);
    QGuiApplication::clipboard()->setText(QStringLiteral("Shopping list: eggs, milk"));
    window_->Paste1Click();
    EXPECT_EQ(Memo()->toPlainText(), "No boards found in the clipboard");

    // A failure: its lines wrap within the memo.
    dialogs_.openAnswers = {WorkFile("gone.lin")};
    dialogs_.saveAnswers = {output};
    Button("btConvert")->click();
    EXPECT_EQ(Memo()->toPlainText(), "File not found: " + WorkFile("gone.lin"));
    EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// Every kind shows its options side by side, each with room for its caption.
TEST_F(WindowTest, OptionBoxesShowTheirWholeCaptionsWithoutOverlap) {
    Start();
    for (int kind = 0; kind < Output()->count(); ++kind) {
        SCOPED_TRACE(kind);
        ClickIndicator(Output()->button(kind));
        QList<QCheckBox*> shown;
        for (QCheckBox* box : window_->findChildren<QCheckBox*>())
            if (box->isVisible()) shown.push_back(box);
        for (int i = 0; i < shown.size(); ++i) {
            // Each box shown is at least as wide as its size hint, so its caption is never cut.
            EXPECT_GE(shown[i]->width(), shown[i]->sizeHint().width()) << shown[i]->text().toStdString();
            // The rows are laid out a pixel apart less than a box is high.
            for (int j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().adjusted(0, 0, 0, -1).intersects(shown[j]->geometry()))
                    << shown[i]->text().toStdString() << " / " << shown[j]->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace boardlark
