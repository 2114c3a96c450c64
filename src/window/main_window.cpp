#include "window/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "run/conversion_request.h"
#include "run/conversion_run.h"
#include "run/option_table.h"
#include "run/run_analysis.h"
#include "window/about_window.h"
#include "window/local_text.h"
#include "window/memo_filler.h"
#include "window/option_places.h"
#include "window/radio_group.h"
#include "window/run_control.h"
#include "window/run_progress.h"
#include "window/settings_file.h"
#include "window/status_line.h"
#include "window/window_placement.h"
#include "base/errors.h"
#include "verify/deal_verifier.h"

namespace boardlark {

namespace {

constexpr int kMemoLeft = 216;
constexpr int kMemoTop = 8;
// The memo takes what the controls on the left and the margins leave of the window.
constexpr int kMemoWidthAllowance = 230;
constexpr int kMemoHeightAllowance = 80;
// The progress bar and Cancel sit under the memo while a run is under way.
constexpr int kRunRowGap = 6;
constexpr int kRunRowHeight = 22;
constexpr int kCancelWidth = 73;
// A run that ends sooner than this shows no progress bar, so that it does not flicker.
constexpr int kProgressDelayMs = 300;

// The convert button and the options follow the output kind; with no kind
// selected they show as for the forum posts, without the Courier tag.
const OutputKindFacts& LookOfKind(std::optional<OutputKind> kind) {
    return FactsOfKind(kind.value_or(OutputKind::kForumFullHand));
}

// The label of the board a failure concerns, shown with control bytes made visible; empty when none.
QString BoardLabelOf(const std::exception& error) {
    const auto* own = dynamic_cast<const BoardlarkError*>(&error);
    return own == nullptr ? QString() : ShownMessageText(own->boardLabel());
}

QStringList OutputChoiceCaptions() {
    QStringList captions;
    for (const OutputKindFacts& facts : AllOutputKinds()) captions.push_back(QString::fromLatin1(facts.choiceCaption));
    return captions;
}

// One line of the memo after a conversion of several files, as the command
// line prints it.
QString RunSummary(const QString& inputName, const QString& outputName, const RunResult& result) {
    return QString::fromStdString(RunOutcomeLine(inputName.toStdString(), outputName.toStdString(), result));
}

// What a failed or cancelled conversion left in its output file.
struct OutputLeft {
    OutputFate fate = OutputFate::kUntouched;
    int boardsWritten = 0;
};

OutputLeft OutputLeftBy(const std::exception& error) {
    const auto* own = dynamic_cast<const BoardlarkError*>(&error);
    if (own == nullptr) return {};
    return {own->outputFate(), own->boardsWritten()};
}

// The memo after a run that did not end well: what happened, then what
// became of the output file, when the run had opened one.
QString FailureMemo(const QString& status, const QString& outputName, const OutputLeft& left) {
    const QString note = OutputLeftNote(outputName, left.fate, left.boardsWritten);
    return note.isEmpty() ? status : status + QLatin1Char('\n') + note;
}

// The local files among dropped items; links to elsewhere are not files.
QStringList LocalFilesOf(const QMimeData* data) {
    QStringList names;
    if (data == nullptr || !data->hasUrls()) return names;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) names.push_back(url.toLocalFile());
    }
    return names;
}

// Dropped text without files: a handviewer link dragged from a browser, or lin
// text. Qt offers dropped links as text too: the links themselves are taken.
QString DroppedTextOf(const QMimeData* data) {
    if (data == nullptr) return QString();
    if (!data->hasUrls()) return data->hasText() ? data->text() : QString();
    QStringList links;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return QString();
        links.push_back(url.toString(QUrl::FullyEncoded));
    }
    return links.join(QLatin1Char('\n'));
}

// Whether the window shows an option's control with the kind chosen. With no
// kind it wears the forum post's look, of which only Include Play shows.
bool ShowsOption(const RunOptionFacts& facts, std::optional<OutputKind> kind) {
    if (!kind) return facts.option == RunOption::kPlay;
    if (facts.option == RunOption::kDoubleDummy && !IsDoubleDummyAvailable()) return false;
    return facts.shownFor.Has(*kind);
}

// A kind that keeps the seats as recorded has no seat to choose.
bool SeatChoiceApplies(std::optional<OutputKind> kind) {
    return !kind || FactsOfOption(RunOption::kSeat).shownFor.Has(*kind);
}

QRect PlaceOf(const RunOptionFacts& facts) {
    const WindowPlace& place = PlaceOfOption(facts.option).place;
    return QRect(place.left, place.top, place.width, place.height);
}

QString ObjectNameOf(const RunOptionFacts& facts) {
    return QString::fromLatin1(PlaceOfOption(facts.option).objectName);
}

QCheckBox* MakeOptionBox(const RunOptionFacts& facts, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(facts.caption), parent);
    box->setObjectName(ObjectNameOf(facts));
    box->setGeometry(PlaceOf(facts));
    box->setChecked(facts.onByDefault);
    if (*facts.hint) box->setToolTip(QString::fromLatin1(facts.hint));
    return box;
}

QPushButton* MakeButton(const char* name, const char* caption, const QRect& where,
                        QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(where);
    // A focused button takes Enter for itself, as in a dialog.
    button->setAutoDefault(true);
    return button;
}

}  // namespace

TfmBoardlark::TfmBoardlark(FileDialogs* dialogs, MessageBoxes* messages, QWidget* parent)
    : QMainWindow(parent),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtFileDialogs>()),
      ownMessages_(messages ? nullptr : std::make_unique<QtMessageBoxes>()),
      dialogs_(dialogs ? dialogs : ownDialogs_.get()),
      messages_(messages ? messages : ownMessages_.get()) {
    setObjectName(QStringLiteral("fmBoardlark"));
    setWindowTitle(QStringLiteral("Boardlark"));
    // The controls were laid out for a small, narrow sans-serif font.
    QFont windowFont = font();
    windowFont.setPointSize(8);
    windowFont.setStretch(QFont::SemiCondensed);
    setFont(windowFont);
    move(257, 165);
    resize(540, 444);
    setMinimumSize(540, 400);

    odConvert_.fileName = QStringLiteral("*.lin");
    odConvert_.defaultExt = QStringLiteral("lin");
    odConvert_.filter = QStringLiteral("Lin files (*.lin);;All files (*)");
    sdConvert_.defaultExt = QStringLiteral("txt");
    sdConvert_.filter = QStringLiteral("All files (*)");

    createControls();
    createMenu();
    createKeys();
    FormResize();
    FormCreate();
    fmAbout_ = new TfmAbout(this);
}

TfmBoardlark::~TfmBoardlark() = default;

bool TfmBoardlark::isRunning() const { return run_->isRunning(); }

void TfmBoardlark::createControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    rgOutput = new RadioGroup(QStringLiteral("Output"), OutputChoiceCaptions(), client);
    rgOutput->setObjectName(QStringLiteral("rgOutput"));
    rgOutput->setGeometry(8, 8, 185, 209);
    connect(rgOutput, &RadioGroup::itemClicked, this, &TfmBoardlark::rgOutputClick);
    // A kind the user picks is kept at once; one set from the settings file is not written back.
    for (int i = 0; i < rgOutput->count(); ++i)
        connect(rgOutput->button(i), &QAbstractButton::clicked, this, &TfmBoardlark::keepChoices);

    for (const RunOptionFacts& facts : AllRunOptions()) {
        if (facts.value) {
            QCheckBox* box = MakeOptionBox(facts, client);
            optionBoxes_[OptionNumber(facts.option)] = box;
            if (facts.settingsLine > 0) connect(box, &QCheckBox::clicked, this, &TfmBoardlark::keepChoices);
            continue;
        }
        rgRotate = new RadioGroup(QString::fromLatin1(facts.caption),
                                  QStringList(std::begin(kSeatCaptions), std::end(kSeatCaptions)), client);
        rgRotate->setObjectName(ObjectNameOf(facts));
        rgRotate->setGeometry(PlaceOf(facts));
    }

    btExit = MakeButton("btExit", "E&xit", QRect(8, 360, 49, 25), client);
    connect(btExit, &QPushButton::clicked, this, &TfmBoardlark::btExitClick);
    btConvert = MakeButton("btConvert", "&Lin to Forum", QRect(64, 360, 73, 25), client);
    btConvert->setToolTip(QStringLiteral("Converts *.lin to BBO Forum Post"));
    btConvert->setDefault(true);
    connect(btConvert, &QPushButton::clicked, this, &TfmBoardlark::btConvertClick);
    btVerify = MakeButton("btVerify", "&Verify Lin", QRect(144, 360, 57, 25), client);
    btVerify->setToolTip(QStringLiteral("Verifies tournament lin file has 52 different cards etc"));
    connect(btVerify, &QPushButton::clicked, this, &TfmBoardlark::btVerifyClick);

    mmOutput = new QPlainTextEdit(client);
    mmOutput->setObjectName(QStringLiteral("mmOutput"));
    // The memo is for reading and copying, not for typing: Tab moves on to
    // the next control, and the keys select text as the mouse does.
    mmOutput->setReadOnly(true);
    mmOutput->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mmOutput->setTabChangesFocus(true);
    QFont memoFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    memoFont.setPointSize(8);
    mmOutput->setFont(memoFont);
    mmOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Files dropped on the memo are for the window to convert, not text to insert.
    mmOutput->setAcceptDrops(false);
    mmOutput->viewport()->setAcceptDrops(false);
    setAcceptDrops(true);

    pbRun = new QProgressBar(client);
    pbRun->setObjectName(QStringLiteral("pbRun"));
    pbRun->setRange(0, 100);
    pbRun->hide();
    btCancel = new QPushButton(QStringLiteral("Cancel"), client);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setToolTip(QStringLiteral("Stops the conversion or verification under way"));
    btCancel->hide();
    connect(btCancel, &QPushButton::clicked, this, &TfmBoardlark::btCancelClick);
    progress_ = std::make_unique<RunProgress>(pbRun);
    run_ = new RunControl(*progress_, [this](bool running) { showRunning(running); }, this);
    // Where the progress row shows during a run, the outcome of the last run stands.
    lbStatus = new StatusLine(client);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    tmShowProgress = new QTimer(this);
    tmShowProgress->setSingleShot(true);
    tmShowProgress->setInterval(kProgressDelayMs);
    connect(tmShowProgress, &QTimer::timeout, this, [this] {
        lbStatus->hide();
        pbRun->show();
        btCancel->show();
    });
}

void TfmBoardlark::createMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    Open1 = File1->addAction(QStringLiteral("&Open..."));
    Open1->setObjectName(QStringLiteral("Open1"));
    Open1->setShortcut(QKeySequence::Open);
    connect(Open1, &QAction::triggered, this, &TfmBoardlark::Open1Click);
    Recent1 = File1->addMenu(QStringLiteral("&Recent files"));
    Recent1->setObjectName(QStringLiteral("Recent1"));
    ShowFolder1 = File1->addAction(QStringLiteral("&Show output in folder"));
    ShowFolder1->setObjectName(QStringLiteral("ShowFolder1"));
    ShowFolder1->setEnabled(false);
    connect(ShowFolder1, &QAction::triggered, this, &TfmBoardlark::ShowFolder1Click);
    refreshRecentMenu();
    File1->addSeparator();
    Quit1 = File1->addAction(QStringLiteral("&Quit"));
    Quit1->setObjectName(QStringLiteral("Quit1"));
    Quit1->setShortcut(QKeySequence::Quit);
    connect(Quit1, &QAction::triggered, this, &TfmBoardlark::btExitClick);
    Edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Paste1 = Edit1->addAction(QStringLiteral("&Paste"));
    Paste1->setObjectName(QStringLiteral("Paste1"));
    // The memo takes its own Ctrl+V while it has the focus.
    Paste1->setShortcut(QKeySequence::Paste);
    Paste1->setToolTip(QStringLiteral("Converts lin text or handviewer links from the clipboard"));
    connect(Paste1, &QAction::triggered, this, &TfmBoardlark::Paste1Click);
    About1 = MainMenu1->addAction(QStringLiteral("&About"));
    About1->setObjectName(QStringLiteral("About1"));
    connect(About1, &QAction::triggered, this, &TfmBoardlark::About1Click);
    setMenuBar(MainMenu1);
}

// A main window has no cancel button of its own: Esc is bound here. Enter is
// taken in keyPressEvent, so that the memo and a focused button keep it.
void TfmBoardlark::createKeys() {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, btExit, &QPushButton::click);
}

void TfmBoardlark::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // The memo is read-only: Enter there starts nothing.
    if (enter && modifiers == Qt::NoModifier && btConvert->isEnabled() && focusWidget() != mmOutput) {
        btConvert->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TfmBoardlark::FormCreate() {
    rgOutput->setItemIndex(KindNumber(OutputKind::kDeepFinesse));
    rgRotate->setItemIndex(0);
    // A failure here leaves the rest of the start-up undone, the version included.
    try {
        loadOrCreateSettings();
        showVersion();
    } catch (const std::exception& error) {
        showError(MessageOf(error));
    }
}

void TfmBoardlark::loadOrCreateSettings() {
    const QString path = SettingsFilePath();
    if (QFileInfo::exists(path)) {
        const WindowSettings settings = ReadWindowSettings(path);
        odConvert_.initialDir = FromLocalPath(settings.lastFolder);
        recentFiles_ = settings.recentFiles;
        refreshRecentMenu();
        // The start stops here, with the folder taken and the choices as they stand.
        if (settings.unreadableKind) std::rethrow_exception(settings.unreadableKind);
        rgOutput->setItemIndex(settings.outputKind.value_or(KindNumber(OutputKind::kDeepFinesse)));
        for (const RunOptionFacts& facts : AllRunOptions()) {
            const std::optional<bool> kept = settings.switches[OptionNumber(facts.option)];
            if (kept) Box(facts.option)->setChecked(*kept);
        }
        return;
    }
    const QString home = HomeFolder();
    WindowSettings fresh;
    fresh.lastFolder = ToLocalPath(home);
    fresh.outputKind = rgOutput->itemIndex();
    WriteWindowSettings(path, fresh);
    odConvert_.initialDir = home;
}

QCheckBox* TfmBoardlark::Box(RunOption option) const { return optionBoxes_[OptionNumber(option)]; }

std::optional<OutputKind> TfmBoardlark::selectedKind() const { return KindOfNumber(rgOutput->itemIndex()); }

void TfmBoardlark::showVersion() {
    const std::string version = BOARDLARK_VERSION;
    if (version.empty()) {
        mmOutput->appendPlainText(QStringLiteral("No version information found"));
        return;
    }
    setWindowTitle(windowTitle() + QStringLiteral(" v") +
                   QString::fromStdString(version.substr(0, 5)));
}

void TfmBoardlark::rgOutputClick() {
    const std::optional<OutputKind> kind = selectedKind();
    const OutputKindFacts& look = LookOfKind(kind);
    btConvert->setText(QString::fromLatin1(look.buttonCaption));
    btConvert->setToolTip(QString::fromLatin1(look.buttonHint));
    for (const RunOptionFacts& facts : AllRunOptions()) {
        QCheckBox* box = optionBoxes_[OptionNumber(facts.option)];
        if (box != nullptr) box->setVisible(ShowsOption(facts, kind));
    }
    rgRotate->setEnabled(SeatChoiceApplies(kind));
}

void TfmBoardlark::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfmBoardlark::FormResize() {
    const int memoWidth = width() - kMemoWidthAllowance;
    const int memoHeight = height() - kMemoHeightAllowance;
    mmOutput->setGeometry(kMemoLeft, kMemoTop, memoWidth, memoHeight);
    const int runRowTop = kMemoTop + memoHeight + kRunRowGap;
    pbRun->setGeometry(kMemoLeft, runRowTop, memoWidth - kCancelWidth - kRunRowGap, kRunRowHeight);
    btCancel->setGeometry(kMemoLeft + memoWidth - kCancelWidth, runRowTop, kCancelWidth, kRunRowHeight);
    lbStatus->setGeometry(kMemoLeft, runRowTop, memoWidth, lbStatus->preferredHeight());
}

// Once the window is on its screen, it is moved where it fits there.
void TfmBoardlark::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placedOnScreen_) return;
    placedOnScreen_ = true;
    // Once shown, the window has its frame and its screen.
    QTimer::singleShot(0, this, [this] { FitOnItsScreen(this); });
}

void TfmBoardlark::closeEvent(QCloseEvent* event) {
    // During a run the close button asks, as Esc does; the window closes
    // once the run has stopped.
    if (run_->isRunning()) {
        event->ignore();
        if (!closeWhenIdle_ && mayStopTheRunAndQuit()) stopTheRunAndCloseWhenIdle();
        return;
    }
    closeWhenIdle_ = false;
    FormClose();
    fmAbout_->hide();
    // The window closes even when its settings could not be kept.
    event->accept();
}

void TfmBoardlark::FormClose() {
    // The folder kept at the end is that of a file chosen in this session.
    try {
        WriteWindowSettings(SettingsFilePath(), settingsOfChoices(FolderOf(ToLocalPath(odConvert_.fileName))));
    } catch (const std::exception& error) {
        showError(MessageOf(error));
    }
}

WindowSettings TfmBoardlark::settingsOfChoices(const std::string& folder) const {
    WindowSettings settings;
    settings.lastFolder = folder;
    settings.outputKind = rgOutput->itemIndex();
    for (const RunOptionFacts& facts : AllRunOptions())
        if (facts.settingsLine > 0) settings.switches[OptionNumber(facts.option)] = Box(facts.option)->isChecked();
    settings.recentFiles = recentFiles_;
    return settings;
}

// A choice is kept at once, so that a crash or a logout does not lose it: the
// folder is that of the last file chosen, else the one kept before. A file
// that cannot be written is said on the status line, without a box at each click.
void TfmBoardlark::keepChoices() {
    std::string folder = FolderOf(ToLocalPath(odConvert_.fileName));
    if (folder.empty()) folder = ToLocalPath(odConvert_.initialDir);
    try {
        WriteWindowSettings(SettingsFilePath(), settingsOfChoices(folder));
    } catch (const std::exception& error) {
        showStatus(ShownMessageText(MessageOf(error)));
    }
}

void TfmBoardlark::keepConvertedInput(const std::string& inputFolder, const QString& inputName) {
    if (!inputName.isEmpty()) {
        recentFiles_ = WithRecentFile(recentFiles_, ToLocalPath(inputName));
        refreshRecentMenu();
    }
    WriteWindowSettings(SettingsFilePath(), settingsOfChoices(inputFolder));
}

// File > Recent files: each converts its file as if it were dropped on the window.
void TfmBoardlark::refreshRecentMenu() {
    Recent1->clear();
    for (std::size_t i = 0; i < recentFiles_.size(); ++i) {
        const QString name = FromLocalPath(recentFiles_[i]);
        QAction* action = Recent1->addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(name));
        connect(action, &QAction::triggered, this, [this, name] { OpenDroppedFiles({name}); });
    }
    Recent1->setEnabled(!recentFiles_.empty() && !run_->isRunning());
}

void TfmBoardlark::refreshShowFolder() {
    ShowFolder1->setEnabled(!outputFolder_.isEmpty() && !run_->isRunning());
}

// The desktop's own handler of folders opens it: no command is run here.
void TfmBoardlark::ShowFolder1Click() {
    if (outputFolder_.isEmpty()) return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(outputFolder_)))
        showStatus(QStringLiteral("No file manager could open ") + outputFolder_, {outputFolder_});
}

// Esc, Exit and Quit during a run ask first; the window then closes once the
// run has stopped.
void TfmBoardlark::btExitClick() {
    if (!run_->isRunning()) {
        close();
        return;
    }
    if (!closeWhenIdle_ && mayStopTheRunAndQuit()) stopTheRunAndCloseWhenIdle();
}

void TfmBoardlark::stopTheRunAndCloseWhenIdle() {
    closeWhenIdle_ = true;
    btCancelClick();
}

bool TfmBoardlark::mayStopTheRunAndQuit() {
    return messages_->askYesNo(this, QStringLiteral("A run is under way. Stop it and quit?"));
}

void TfmBoardlark::btConvertClick() { Open1Click(); }

void TfmBoardlark::Open1Click() {
    odConvert_.title = QStringLiteral("Open a lin file to convert");
    const QString inputName = askInputName();
    if (inputName.isEmpty()) return;
    convertWithSaveDialog(inputName);
}

void TfmBoardlark::OpenDroppedFiles(const QStringList& names) {
    if (names.size() == 1) {
        odConvert_.fileName = names.front();
        convertWithSaveDialog(names.front());
    } else if (names.size() > 1) {
        convertEachToItsProposedName(names);
    }
}

void TfmBoardlark::convertWithSaveDialog(const QString& inputName) {
    const QString outputName =
        askOutputName(FromLocalPath(ProposeOutputName(ToLocalPath(inputName), selectedKind())));
    if (outputName.isEmpty()) return;
    convertAndShow(FileInput(ToLocalPath(inputName)), inputName, outputName);
}

// The save dialog, until the name chosen is new, or the user agrees to replace
// the file, or the run appends to it; empty when the user gave up.
QString TfmBoardlark::askOutputName(const QString& proposal) {
    sdConvert_.fileName = proposal;
    sdConvert_.title =
        QStringLiteral("Save the %1 as").arg(QString::fromLatin1(LookOfKind(selectedKind()).fileNoun));
    for (;;) {
        const QString outputName = dialogs_->getSaveFileName(this, sdConvert_);
        if (outputName.isEmpty()) return outputName;
        sdConvert_.fileName = outputName;
        if (Box(RunOption::kAppend)->isChecked() || !QFileInfo::exists(outputName)) return outputName;
        if (messages_->askYesNo(this, QStringLiteral("Replace the existing file?\n") + outputName)) return outputName;
    }
}

void TfmBoardlark::convertAndShow(const InputSource& input, const QString& inputName, const QString& outputName) {
    // The memo reads the head of the output itself, once the run is done: a big one is never held whole.
    const RunOptions options = readRunOptions(input.HasFileName() ? inputName : QString());
    try {
        RunResult result;
        MemoContent content;
        run_->run(
            [&] {
                result = RunConversion(RunInput::Of(input), ToLocalPath(outputName), options);
                // Without a board the memo says so, not what the file held before.
                if (result.boardsWritten == 0) return;
                run_->showingOutput();
                content = ReadMemoContent(ToLocalPath(outputName), &run_->cancelFlag());
            },
            [&] {
                if (result.boardsWritten > 0) showContent(content, outputName);
            });
        const QString status = ConversionStatus(inputName, outputName, result.boardsWritten, result.outputFate);
        showStatus(status, {inputName, outputName});
        if (result.boardsWritten == 0) showMemoMessage(status);
        outputFolder_ = QFileInfo(outputName).absolutePath();
        refreshShowFolder();
    } catch (const RunCancelledError& cancelled) {
        showCancelled(inputName, outputName, cancelled);
    } catch (const std::exception& error) {
        showFailure(inputName, outputName, error);
    }
}

void TfmBoardlark::Paste1Click() {
    if (run_->isRunning()) return;
    convertTextWithSaveDialog(QGuiApplication::clipboard()->text(), QStringLiteral("the clipboard"));
}

// Text has no file name to go by: the output is proposed as "pasted" in the
// last folder, with the ending of the output kind.
void TfmBoardlark::convertTextWithSaveDialog(const QString& text, const QString& shownName) {
    if (text.trimmed().isEmpty()) {
        messages_->showError(this, QStringLiteral("Nothing to convert: %1 holds no text. Copy lin text or a "
                                                  "handviewer link first.").arg(shownName));
        return;
    }
    const InputSource input = PastedInput(shownName.toStdString(), text.toUtf8().toStdString());
    try {
        // Text without a board would only give an empty file: said at once, nothing asked or written.
        if (!HoldsABoard(RunInput::Of(input))) {
            showStatus(QStringLiteral("No boards found in ") + shownName);
            showMemoMessage(QStringLiteral("No boards found in ") + shownName);
            return;
        }
    } catch (const BoardlarkError&) {
        // The run reports it, as it reports any failure.
    }
    const QString proposal = lastFolder() + QStringLiteral("pasted.lin");
    const QString outputName =
        askOutputName(FromLocalPath(ProposeOutputName(ToLocalPath(proposal), selectedKind())));
    if (outputName.isEmpty()) return;
    convertAndShow(input, shownName, outputName);
}

QString TfmBoardlark::lastFolder() const {
    const QString folder = FromLocalPath(FolderOf(ToLocalPath(odConvert_.fileName)));
    if (!folder.isEmpty()) return folder;
    return odConvert_.initialDir.isEmpty() ? HomeFolder() : odConvert_.initialDir;
}

void TfmBoardlark::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!run_->isRunning() && (!LocalFilesOf(data).isEmpty() || !DroppedTextOf(data).trimmed().isEmpty())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// The conversion starts once the drop has ended: the source of the drag is
// not kept waiting through the save dialog and the run.
void TfmBoardlark::dropEvent(QDropEvent* event) {
    if (run_->isRunning()) return;
    const QStringList names = LocalFilesOf(event->mimeData());
    const QString text = DroppedTextOf(event->mimeData());
    if (names.isEmpty() && text.trimmed().isEmpty()) return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, names, text] {
        if (run_->isRunning()) return;
        if (!names.isEmpty()) {
            OpenDroppedFiles(names);
        } else {
            convertTextWithSaveDialog(text, QStringLiteral("the dropped text"));
        }
    });
}

void TfmBoardlark::convertEachToItsProposedName(const QStringList& inputNames) {
    RunOptions options;
    try {
        options = readRunOptions();
    } catch (const BoardlarkError& error) {
        showError(MessageOf(error));
        return;
    }
    QStringList outputNames;
    for (const QString& inputName : inputNames) {
        outputNames.push_back(FromLocalPath(ProposeOutputName(ToLocalPath(inputName), options.outputKind)));
    }
    if (!mayReplaceExistingOutputs(outputNames, options)) return;
    odConvert_.fileName = inputNames.back();
    QStringList summary;
    int converted = 0;
    int boards = 0;
    for (qsizetype i = 0; i < inputNames.size(); ++i) {
        try {
            const RunResult result =
                runWithProgress(FileInput(ToLocalPath(inputNames[i])), inputNames[i], outputNames[i]);
            summary.push_back(RunSummary(inputNames[i], outputNames[i], result));
            ++converted;
            boards += result.boardsWritten;
            outputFolder_ = QFileInfo(outputNames[i]).absolutePath();
        } catch (const RunCancelledError&) {
            // Cancel stops this file and leaves the ones after it untouched.
            summary.push_back(QString::fromStdString(RunCancelledLine(inputNames[i].toStdString())));
            break;
        } catch (const std::exception& error) {
            // One file that fails does not stop the others.
            summary.push_back(QString::fromStdString(
                RunFailureLine(inputNames[i].toStdString(), ShownMessageText(MessageOf(error)).toStdString())));
        }
    }
    showMemoMessage(summary.join(QLatin1Char('\n')));
    showStatus(SeveralFilesStatus(converted, static_cast<int>(inputNames.size()), boards));
    refreshShowFolder();
}

// Appending adds to the outputs, which replaces nothing; otherwise the user is
// asked once for all the outputs that exist already.
bool TfmBoardlark::mayReplaceExistingOutputs(const QStringList& outputNames, const RunOptions& options) {
    if (options.append) return true;
    QStringList existing;
    for (const QString& outputName : outputNames) {
        if (QFileInfo::exists(outputName)) existing.push_back(outputName);
    }
    if (existing.isEmpty()) return true;
    return messages_->askYesNo(this, QStringLiteral("Replace these existing files?\n") +
                                         existing.join(QLatin1Char('\n')));
}

// The request the controls make. A hidden box counts only where its row says
// so, and then only for the kinds that take its option, so that the window
// never asks for what the kind refuses.
ConversionRequest TfmBoardlark::requestOfControls() const {
    ConversionRequest request;
    const std::optional<OutputKind> kind = selectedKind();
    // The choice is empty only when set so from code (a settings file of
    // another kind count): no run without a kind.
    if (!kind) throw BoardlarkError("No output kind is selected");
    request.kind = FactsOfKind(*kind).commandName;
    for (const RunOptionFacts& facts : AllRunOptions()) {
        const bool counts = ShowsOption(facts, kind) || (facts.hiddenBoxCounts && facts.takenBy.Has(*kind));
        if (facts.value) {
            request.Set(facts.option, counts && Box(facts.option)->isChecked());
        } else if (counts && rgRotate->itemIndex() > 0 && rgRotate->itemIndex() < int(std::size(kSeatNames))) {
            request.seat = kSeatNames[rgRotate->itemIndex()];
        }
    }
    return request;
}

RunOptions TfmBoardlark::readRunOptions(const QString& inputName) {
    RunOptions options = CheckRequest(requestOfControls());
    options.observer = run_->observer();
    // Once the file is converted, the settings file keeps its folder and the
    // file among the recent ones, with the choices of the run. The window's
    // thread writes it, as it writes the file when closing; a failure ends
    // the run as before.
    options.observer.recordInputFolder = [this, inputName](const std::string& inputFolder) {
        std::exception_ptr failure;
        const auto record = [this, &failure, &inputFolder, &inputName] {
            try {
                keepConvertedInput(inputFolder, inputName);
            } catch (...) {
                failure = std::current_exception();
            }
        };
        if (QThread::currentThread() == thread()) {
            record();
        } else {
            QMetaObject::invokeMethod(this, record, Qt::BlockingQueuedConnection);
        }
        if (failure) std::rethrow_exception(failure);
    };
    return options;
}

RunResult TfmBoardlark::runWithProgress(const InputSource& input, const QString& inputName, const QString& outputName) {
    const RunOptions options = readRunOptions(inputName);
    RunResult result;
    run_->run([&] { result = RunConversion(RunInput::Of(input), ToLocalPath(outputName), options); });
    return result;
}

// The controls that shape or start a run are off while one runs; the
// progress row shows once the run has taken more than a moment.
void TfmBoardlark::showRunning(bool running) {
    if (running) {
        focusBeforeRun_ = focusWidget();
        btCancel->setEnabled(true);
        tmShowProgress->start();
        // A run's memo starts empty: nothing of the run before stays to be taken for its output.
        mmOutput->clear();
    } else {
        tmShowProgress->stop();
        pbRun->hide();
        btCancel->hide();
        lbStatus->show();
    }
    QWidgetList controlsThatShapeOrStartARun = {rgOutput, btConvert, btVerify};
    for (QCheckBox* box : optionBoxes_)
        if (box != nullptr) controlsThatShapeOrStartARun.push_back(box);
    for (QWidget* control : controlsThatShapeOrStartARun) {
        control->setEnabled(!running);
    }
    // The seat choice comes back only for the kinds that turn the seats.
    rgRotate->setEnabled(!running && SeatChoiceApplies(selectedKind()));
    Paste1->setEnabled(!running);
    Open1->setEnabled(!running);
    Recent1->setEnabled(!running && !recentFiles_.empty());
    refreshShowFolder();
    if (running) return;
    // Switching the controls off moved the focus away from a button that had it.
    if (focusBeforeRun_) focusBeforeRun_->setFocus();
    if (closeWhenIdle_) QTimer::singleShot(0, this, &QWidget::close);
}

// The run stops at its next check; until it has, the bar says that it heard.
void TfmBoardlark::btCancelClick() {
    run_->cancel();
    btCancel->setEnabled(false);
}

// The memo says what happened and what became of the output; the status
// line names the partial output of a new file, or the input.
void TfmBoardlark::showCancelled(const QString& inputName, const QString& outputName,
                                 const RunCancelledError& cancelled) {
    const OutputLeft left = OutputLeftBy(cancelled);
    showMemoMessage(FailureMemo(CancelledStatus(inputName), outputName, left));
    showStatus(CancelledStatus(inputName, outputName, left.fate, left.boardsWritten), {inputName, outputName});
}

void TfmBoardlark::showStatus(const QString& message, const QStringList& paths) {
    lbStatus->setMessage(message, paths);
}

// A run that failed: its message after the input's name (and the board's,
// when one board's value failed) in a box, on the status line and in the
// memo, which says too what became of the output.
void TfmBoardlark::showFailure(const QString& inputName, const QString& outputName, const std::exception& error) {
    const QString status = FailureStatus(inputName, ShownMessageText(MessageOf(error)), BoardLabelOf(error));
    showMemoMessage(FailureMemo(status, outputName, OutputLeftBy(error)));
    showStatus(status, {inputName, outputName});
    messages_->showError(this, status);
}

void TfmBoardlark::btVerifyClick() {
    odConvert_.title = QStringLiteral("Open a lin file to verify");
    const QString name = askInputName();
    if (name.isEmpty()) return;
    try {
        const RunObserver watch = run_->observer();
        VerifyReport verified;
        MemoContent content;
        run_->run(
            [&] {
                verified = VerifyFileReport(ToLocalPath(name), watch);
                run_->showingOutput();
                content = MemoContentOfLines(verified.lines, name);
            },
            [&] { showContent(content, name); });
        showStatus(VerifyStatus(verified.verdicts, name), {name});
    } catch (const RunCancelledError& cancelled) {
        showCancelled(name, QString(), cancelled);
    } catch (const std::exception& error) {
        showFailure(name, QString(), error);
    }
}

void TfmBoardlark::About1Click() {
    fmAbout_->show();
    fmAbout_->raise();
    fmAbout_->activateWindow();
}

QString TfmBoardlark::askInputName() {
    const QString name = dialogs_->getOpenFileName(this, odConvert_);
    if (!name.isEmpty()) odConvert_.fileName = name;
    return name;
}

// An output keeps its lines as written, scrolled sideways; a message wraps
// within the memo's width.
void TfmBoardlark::showContent(const MemoContent& content, const QString& wholeOutputName) {
    mmOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    FillMemo(mmOutput, content, run_->cancelFlag(), wholeOutputName);
}

void TfmBoardlark::showMemoMessage(const QString& message) {
    mmOutput->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmOutput->setPlainText(message);
}

void TfmBoardlark::showError(std::string_view message) {
    messages_->showError(this, ShownMessageText(message));
}

}  // namespace boardlark
