#include "window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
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
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "run/conversion_run.h"
#include "run/run_analysis.h"
#include "window/about_window.h"
#include "window/local_text.h"
#include "window/radio_group.h"
#include "window/settings_file.h"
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

QStringList OutputChoiceCaptions() {
    QStringList captions;
    for (const OutputKindFacts& facts : AllOutputKinds()) captions.push_back(QString::fromLatin1(facts.choiceCaption));
    return captions;
}

// One line of the memo after a conversion of several files.
QString RunSummary(const QString& inputName, const QString& outputName, int boardsWritten) {
    return QStringLiteral("%1 -> %2 (%3 %4)")
        .arg(inputName, outputName)
        .arg(boardsWritten)
        .arg(boardsWritten == 1 ? QStringLiteral("board") : QStringLiteral("boards"));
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

bool KindTakesDoubleDummy(std::optional<OutputKind> kind) {
    return IsDoubleDummyAvailable() && kind && FactsOfKind(*kind).takesDoubleDummy;
}

QCheckBox* MakeCheckBox(const char* name, const char* caption, const QRect& where,
                        QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(where);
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

void TfmBoardlark::createControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    rgOutput = new RadioGroup(QStringLiteral("Output"), OutputChoiceCaptions(), client);
    rgOutput->setObjectName(QStringLiteral("rgOutput"));
    rgOutput->setGeometry(8, 8, 185, 209);
    connect(rgOutput, &RadioGroup::itemClicked, this, &TfmBoardlark::rgOutputClick);

    rgRotate = new RadioGroup(QStringLiteral("Rotate Hand to South"),
                              {"South (no rotation)", "West", "North", "East"}, client);
    rgRotate->setObjectName(QStringLiteral("rgRotate"));
    rgRotate->setGeometry(8, 224, 185, 90);

    cbPlay = MakeCheckBox("cbPlay", "Include Play", QRect(16, 320, 137, 17), client);
    cbAppend = MakeCheckBox("cbAppend", "Append", QRect(96, 320, 97, 17), client);
    cbCourier = MakeCheckBox("cbCourier", "Use Courier Font Tag", QRect(16, 336, 137, 17), client);
    cbCourier->setChecked(true);
    // Shares its place with the Courier option, which only forum kinds show.
    cbDoubleDummy = MakeCheckBox("cbDoubleDummy", "Double dummy", QRect(16, 336, 137, 17), client);
    cbDoubleDummy->setToolTip(
        QStringLiteral("Adds each deal's double-dummy tricks, par score and par contract"));
    // Right of the double-dummy option, over the unused end of its box.
    cbNotes = MakeCheckBox("cbNotes", "Notes", QRect(120, 336, 73, 17), client);
    cbNotes->setToolTip(QStringLiteral("Keeps the alert explanations and the commentary"));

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
    tmShowProgress = new QTimer(this);
    tmShowProgress->setSingleShot(true);
    tmShowProgress->setInterval(kProgressDelayMs);
    connect(tmShowProgress, &QTimer::timeout, this, [this] {
        pbRun->show();
        btCancel->show();
    });
}

void TfmBoardlark::createMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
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
    if (enter && modifiers == Qt::NoModifier && btConvert->isEnabled()) {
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
        const std::vector<std::string> lines = ReadSettingsLines(path);
        odConvert_.initialDir = FromLocalPath(lines[0]);
        rgOutput->setItemIndex(lines[1].empty() ? KindNumber(OutputKind::kDeepFinesse) : StrToInt(lines[1]));
        cbPlay->setChecked(lines[2] == "TRUE");
        cbDoubleDummy->setChecked(lines[3] == "TRUE");
        cbNotes->setChecked(lines[4] == "TRUE");
        return;
    }
    const QString home = HomeFolder();
    WriteSettingsLines(path, {ToLocalPath(home), std::to_string(rgOutput->itemIndex())});
    odConvert_.initialDir = home;
}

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
    cbPlay->setVisible(look.offersPlay);
    cbAppend->setVisible(look.offersAppend);
    cbCourier->setVisible(kind && look.offersCourier);
    cbDoubleDummy->setVisible(KindTakesDoubleDummy(kind));
    cbNotes->setVisible(kind && look.offersNotes);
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
}

void TfmBoardlark::closeEvent(QCloseEvent* event) {
    // A run under way is stopped first; the window closes when it has ended.
    if (running_) {
        cancelRequested_ = true;
        closeWhenIdle_ = true;
        event->ignore();
        return;
    }
    closeWhenIdle_ = false;
    FormClose();
    fmAbout_->hide();
    // The window closes even when its settings could not be kept.
    event->accept();
}

void TfmBoardlark::FormClose() {
    try {
        std::vector<std::string> lines = {FolderOf(ToLocalPath(odConvert_.fileName)),
                                          std::to_string(rgOutput->itemIndex()),
                                          cbPlay->isChecked() ? "TRUE" : "FALSE"};
        // Each option line is written only when it or a later one is on, so
        // files of earlier versions read as before.
        if (cbDoubleDummy->isChecked() || cbNotes->isChecked())
            lines.emplace_back(cbDoubleDummy->isChecked() ? "TRUE" : "FALSE");
        if (cbNotes->isChecked()) lines.emplace_back("TRUE");
        WriteSettingsLines(SettingsFilePath(), lines);
    } catch (const std::exception& error) {
        showError(MessageOf(error));
    }
}

void TfmBoardlark::btExitClick() { close(); }

void TfmBoardlark::btConvertClick() { Open1Click(); }

void TfmBoardlark::Open1Click() {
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
    sdConvert_.fileName =
        FromLocalPath(ProposeOutputName(ToLocalPath(inputName), selectedKind()));
    const QString outputName = dialogs_->getSaveFileName(this, sdConvert_);
    if (outputName.isEmpty()) return;
    sdConvert_.fileName = outputName;
    try {
        showLines(runWithProgress(RunInput::FromFile(ToLocalPath(inputName)), outputName).displayLines);
    } catch (const RunCancelledError&) {
        showCancelled(inputName);
    } catch (const std::exception& error) {
        showError(MessageOf(error));
    }
}

void TfmBoardlark::Paste1Click() {
    if (running_) return;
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
    const QString proposal = lastFolder() + QStringLiteral("pasted.lin");
    sdConvert_.fileName = FromLocalPath(ProposeOutputName(ToLocalPath(proposal), selectedKind()));
    const QString outputName = dialogs_->getSaveFileName(this, sdConvert_);
    if (outputName.isEmpty()) return;
    sdConvert_.fileName = outputName;
    try {
        const RunInput input = RunInput::FromText(shownName.toStdString(), text.toUtf8().toStdString());
        showLines(runWithProgress(input, outputName).displayLines);
    } catch (const RunCancelledError&) {
        showCancelled(shownName);
    } catch (const std::exception& error) {
        showError(MessageOf(error));
    }
}

QString TfmBoardlark::lastFolder() const {
    const QString folder = FromLocalPath(FolderOf(ToLocalPath(odConvert_.fileName)));
    if (!folder.isEmpty()) return folder;
    return odConvert_.initialDir.isEmpty() ? HomeFolder() : odConvert_.initialDir;
}

void TfmBoardlark::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!running_ && (!LocalFilesOf(data).isEmpty() || !DroppedTextOf(data).trimmed().isEmpty())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// The conversion starts once the drop has ended: the source of the drag is
// not kept waiting through the save dialog and the run.
void TfmBoardlark::dropEvent(QDropEvent* event) {
    if (running_) return;
    const QStringList names = LocalFilesOf(event->mimeData());
    const QString text = DroppedTextOf(event->mimeData());
    if (names.isEmpty() && text.trimmed().isEmpty()) return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, names, text] {
        if (running_) return;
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
    for (qsizetype i = 0; i < inputNames.size(); ++i) {
        try {
            const RunResult result =
                runWithProgress(RunInput::FromFile(ToLocalPath(inputNames[i])), outputNames[i]);
            summary.push_back(RunSummary(inputNames[i], outputNames[i], result.boardsWritten));
        } catch (const RunCancelledError&) {
            // Cancel stops this file and leaves the ones after it untouched.
            summary.push_back(QStringLiteral("Cancelled: ") + inputNames[i]);
            break;
        } catch (const std::exception& error) {
            // One file that fails does not stop the others.
            summary.push_back(inputNames[i] + QStringLiteral(": ") + ShownMessageText(MessageOf(error)));
        }
    }
    mmOutput->setPlainText(summary.join(QLatin1Char('\n')));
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

RunOptions TfmBoardlark::readRunOptions() {
    RunOptions options;
    // The choice is empty only when set so from code (a settings file of
    // another kind count): no run without a kind.
    const std::optional<OutputKind> kind = selectedKind();
    if (!kind) throw BoardlarkError("No output kind is selected");
    options.outputKind = *kind;
    options.rotation = rgRotate->itemIndex();
    options.courierTag = cbCourier->isChecked();
    options.includePlay = cbPlay->isChecked();
    options.append = cbAppend->isChecked();
    options.doubleDummy = cbDoubleDummy->isChecked() && KindTakesDoubleDummy(options.outputKind);
    options.notes = cbNotes->isChecked() && FactsOfKind(options.outputKind).offersNotes;
    // Until the window closes, the settings file holds only the last folder.
    // The window's thread writes it, as it writes the file when closing; a
    // failure ends the run as before.
    options.observer.recordInputFolder = [this](const std::string& inputFolder) {
        std::exception_ptr failure;
        const auto record = [&failure, &inputFolder] {
            try {
                WriteSettingsLines(SettingsFilePath(), {inputFolder});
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
    options.observer.cancelRequested = &cancelRequested_;
    options.observer.reportProgress = progressReporter();
    // The solver takes seconds per batch of deals: the bar tells how far it has come.
    options.observer.reportAnalysisProgress = [this](int deals) {
        const auto showDeals = [bar = pbRun, deals] {
            bar->setFormat(QStringLiteral("%p% read, %1 deals analysed").arg(deals));
        };
        QMetaObject::invokeMethod(pbRun, showDeals, Qt::QueuedConnection);
    };
    return options;
}

RunResult TfmBoardlark::runWithProgress(const RunInput& input, const QString& outputName) {
    const RunOptions options = readRunOptions();
    RunResult result;
    runOffThread([&] { result = RunConversion(input, ToLocalPath(outputName), options); });
    return result;
}

// The work runs on a thread of its own while the window keeps answering: it
// can be moved, repainted and cancelled, and no second run can start. Returns
// when the work has ended, throwing what it threw.
void TfmBoardlark::runOffThread(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop untilEnded;
    connect(worker.get(), &QThread::finished, &untilEnded, &QEventLoop::quit);
    setRunning(true);
    worker->start();
    untilEnded.exec();
    worker->wait();
    setRunning(false);
    if (failure) std::rethrow_exception(failure);
}

void TfmBoardlark::setRunning(bool running) {
    running_ = running;
    if (running) {
        focusBeforeRun_ = focusWidget();
        cancelRequested_ = false;
        pbRun->setValue(0);
        pbRun->setFormat(QStringLiteral("%p%"));
        tmShowProgress->start();
    } else {
        tmShowProgress->stop();
        pbRun->hide();
        btCancel->hide();
    }
    const QWidgetList controlsThatShapeOrStartARun = {rgOutput, rgRotate, cbPlay, cbAppend,
                                                      cbCourier, cbDoubleDummy, cbNotes, btConvert,
                                                      btVerify};
    for (QWidget* control : controlsThatShapeOrStartARun) {
        control->setEnabled(!running);
    }
    Paste1->setEnabled(!running);
    if (running) return;
    // Switching the controls off moved the focus away from a button that had it.
    if (focusBeforeRun_) focusBeforeRun_->setFocus();
    if (closeWhenIdle_) QTimer::singleShot(0, this, &QWidget::close);
}

// Called on the run's thread: the bar is set on the window's.
std::function<void(double)> TfmBoardlark::progressReporter() {
    return [this](double share) {
        QMetaObject::invokeMethod(
            pbRun, [bar = pbRun, share] { bar->setValue(static_cast<int>(share * 100)); }, Qt::QueuedConnection);
    };
}

void TfmBoardlark::btCancelClick() { cancelRequested_ = true; }

void TfmBoardlark::showCancelled(const QString& inputName) {
    mmOutput->setPlainText(QStringLiteral("Cancelled: ") + inputName);
}

void TfmBoardlark::btVerifyClick() {
    const QString name = askInputName();
    if (name.isEmpty()) return;
    try {
        RunObserver watch;
        watch.cancelRequested = &cancelRequested_;
        watch.reportProgress = progressReporter();
        std::vector<std::string> report;
        runOffThread([&] { report = VerifyFileReport(ToLocalPath(name), watch).lines; });
        showLines(report);
    } catch (const RunCancelledError&) {
        showCancelled(name);
    } catch (const std::exception& error) {
        showError(MessageOf(error));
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

void TfmBoardlark::showLines(const std::vector<std::string>& lines) {
    mmOutput->setPlainText(MemoTextOf(lines));
}

void TfmBoardlark::showError(std::string_view message) {
    messages_->showError(this, ShownMessageText(message));
}

}  // namespace boardlark
