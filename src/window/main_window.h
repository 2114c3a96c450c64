#pragma once
// The main window: output choice, rotation, options, the three buttons and the
// memo that shows a conversion's output or the verifier's report.
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "run/conversion_request.h"
#include "run/conversion_run.h"
#include "run/option_table.h"
#include "run/run_options.h"
#include "base/errors.h"
#include "window/prompts.h"

class QAction;
class QCheckBox;
class QMenu;
class QMenuBar;
class QMimeData;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace boardlark {

class RadioGroup;
class RunControl;
class RunProgress;
class StatusLine;
class TfmAbout;
struct MemoContent;
struct WindowSettings;

class TfmBoardlark : public QMainWindow {
    Q_OBJECT

public:
    // Without dialogs or message boxes of its own the window uses Qt's.
    explicit TfmBoardlark(FileDialogs* dialogs = nullptr, MessageBoxes* messages = nullptr,
                          QWidget* parent = nullptr);
    ~TfmBoardlark() override;

    void FormCreate();
    void rgOutputClick();
    void FormResize();
    void FormClose();
    // File > Open and the convert button: choose a lin file, then its output.
    void Open1Click();
    // File > Show output in folder: the folder of the last output written, in
    // the desktop's file manager.
    void ShowFolder1Click();
    void btConvertClick();
    void btExitClick();
    void btVerifyClick();
    void About1Click();
    // Converts the lin text or handviewer links on the clipboard, to an output
    // named in the save dialog.
    void Paste1Click();
    // Stops the run under way at its next line; it ends as a failed run ends.
    void btCancelClick();
    // True while a conversion or a verification runs.
    bool isRunning() const;
    // Files opened from the desktop or dropped on the window. One file is
    // converted as if chosen in the open dialog: the save dialog follows.
    // Several are each converted to their proposed output name, after one
    // question when any of those exists already (unless appending), and the
    // memo shows one line for each file.
    void OpenDroppedFiles(const QStringList& names);

    TfmAbout* fmAbout() const { return fmAbout_; }
    // The folder File > Show output in folder opens; empty before a run has written a file.
    const QString& outputFolder() const { return outputFolder_; }
    const FileDialogSetup& odConvert() const { return odConvert_; }
    const FileDialogSetup& sdConvert() const { return sdConvert_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void createMenu();
    void createKeys();
    void loadOrCreateSettings();
    // The settings file's content: the choices the controls show, the recent
    // files and the folder given.
    WindowSettings settingsOfChoices(const std::string& folder) const;
    // Writes the settings file as the choices stand, when the user changes one.
    void keepChoices();
    // After a conversion of inputName: the settings file keeps its folder and the file among the recent ones.
    void keepConvertedInput(const std::string& inputFolder, const QString& inputName);
    void refreshRecentMenu();
    void refreshShowFolder();
    void showMemoMessage(const QString& message);
    // Esc, Exit, Quit and the close button during a run: asked first, then
    // the run is stopped and the window closes once it has.
    void stopTheRunAndCloseWhenIdle();
    void showVersion();
    ConversionRequest requestOfControls() const;
    // inputName is the file converted, which joins the recent files; empty for text.
    RunOptions readRunOptions(const QString& inputName = QString());
    QCheckBox* Box(RunOption option) const;
    std::optional<OutputKind> selectedKind() const;
    RunResult runWithProgress(const InputSource& input, const QString& inputName, const QString& outputName);
    // Converts and shows the output in the memo and the outcome on the status line.
    void convertAndShow(const InputSource& input, const QString& inputName, const QString& outputName);
    QString askOutputName(const QString& proposal);
    void showStatus(const QString& message, const QStringList& paths = {});
    void showRunning(bool running);
    void convertTextWithSaveDialog(const QString& text, const QString& shownName);
    // The memo and the status line after a run that was cancelled or failed;
    // outputName is the run's output, empty for a verification.
    void showCancelled(const QString& inputName, const QString& outputName, const RunCancelledError& cancelled);
    void showFailure(const QString& inputName, const QString& outputName, const std::exception& error);
    // Asked when the window is to close during a run: true to stop it and quit.
    bool mayStopTheRunAndQuit();
    QString lastFolder() const;
    QString askInputName();
    void convertWithSaveDialog(const QString& inputName);
    void convertEachToItsProposedName(const QStringList& inputNames);
    bool mayReplaceExistingOutputs(const QStringList& outputNames, const RunOptions& options);
    void showContent(const MemoContent& content, const QString& wholeOutputName);
    void showError(std::string_view message);

    std::unique_ptr<FileDialogs> ownDialogs_;
    std::unique_ptr<MessageBoxes> ownMessages_;
    FileDialogs* dialogs_;
    MessageBoxes* messages_;

    RadioGroup* rgOutput;
    RadioGroup* rgRotate;
    // A check box for each switch of the table of options, by option number
    // (none for the seat, which rgRotate chooses).
    std::array<QCheckBox*, kRunOptionCount> optionBoxes_{};
    QPushButton* btExit;
    QPushButton* btConvert;
    QPushButton* btVerify;
    QPlainTextEdit* mmOutput;
    QProgressBar* pbRun;
    QPushButton* btCancel;
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* Open1;
    QMenu* Recent1;
    QAction* ShowFolder1;
    QAction* Quit1;
    QMenu* Edit1;
    QAction* Paste1;
    QAction* About1;
    // Shows the progress bar and Cancel once a run has taken more than a moment.
    QTimer* tmShowProgress;
    StatusLine* lbStatus;
    std::unique_ptr<RunProgress> progress_;
    bool placedOnScreen_ = false;
    RunControl* run_ = nullptr;
    bool closeWhenIdle_ = false;  // the window was closed during a run
    QPointer<QWidget> focusBeforeRun_;
    std::vector<std::string> recentFiles_;  // the latest first, in the local encoding
    QString outputFolder_;
    FileDialogSetup odConvert_;
    FileDialogSetup sdConvert_;
    TfmAbout* fmAbout_ = nullptr;
};

}  // namespace boardlark
