#include "window/prompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace boardlark {

namespace {

// A name pattern such as "*.lin" is not a file to preselect.
bool IsConcreteName(const QString& fileName) {
    return !fileName.isEmpty() && !fileName.contains(QLatin1Char('*'));
}

// The dialog opens in the folder of the last name when it has one.
QString StartFolder(const FileDialogSetup& setup) {
    if (IsConcreteName(setup.fileName)) {
        const QFileInfo info(setup.fileName);
        if (!info.path().isEmpty() && info.path() != QLatin1String(".")) return info.path();
    }
    return setup.initialDir;
}

QString RunDialog(QWidget* parent, const FileDialogSetup& setup, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, QString(), StartFolder(setup), setup.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    // Appending to an existing output is an ordinary choice, not a mistake to confirm.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(setup.defaultExt);
    if (IsConcreteName(setup.fileName)) dialog.selectFile(setup.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString QtFileDialogs::getOpenFileName(QWidget* parent, const FileDialogSetup& setup) {
    return RunDialog(parent, setup, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::getSaveFileName(QWidget* parent, const FileDialogSetup& setup) {
    return RunDialog(parent, setup, QFileDialog::AcceptSave);
}

void QtMessageBoxes::showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Boardlark"), text);
}

bool QtMessageBoxes::askYesNo(QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, QStringLiteral("Boardlark"), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace boardlark
