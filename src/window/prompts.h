#pragma once
// The window's conversations with the user that block: the two file dialogs and
// the error box. They sit behind small interfaces so that the window can be
// driven without a person at the screen.
#include <QString>

class QWidget;

namespace boardlark {

// What a file dialog is set up with, as the window keeps it between uses.
struct FileDialogSetup {
    QString initialDir;     // where the dialog starts when fileName has no folder
    QString fileName;       // the last name chosen, or the proposed name
    QString defaultExt;     // added when the user types a name without one
    QString filter;         // name patterns offered, in QFileDialog's notation
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen full path, or an empty text when the dialog was cancelled.
    virtual QString getOpenFileName(QWidget* parent, const FileDialogSetup& setup) = 0;
    virtual QString getSaveFileName(QWidget* parent, const FileDialogSetup& setup) = 0;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Reports a failure that ended an operation; returns when the user has seen it.
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // Asks a yes-or-no question; true when the user answered yes.
    virtual bool askYesNo(QWidget* parent, const QString& question) = 0;
};

class QtFileDialogs : public FileDialogs {
public:
    QString getOpenFileName(QWidget* parent, const FileDialogSetup& setup) override;
    QString getSaveFileName(QWidget* parent, const FileDialogSetup& setup) override;
};

class QtMessageBoxes : public MessageBoxes {
public:
    void showError(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& question) override;
};

}  // namespace boardlark
