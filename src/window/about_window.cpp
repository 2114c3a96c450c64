/*
 * Builds the About dialog. AboutLines gives the memo text, with the build version cut to five
 * characters in the heading and shown whole further down. TfmAbout lays out a fixed-size window
 * holding a read-only memo and a Close button. The button hides the dialog rather than destroying
 * it.
 */
#include "window/about_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace boardlark {

// The version is the build's, shown as the caption shows it.
QStringList AboutLines() {
    return {
        QStringLiteral("Boardlark v") + QString::fromLatin1(BOARDLARK_VERSION).left(5),
        QString(),
        QStringLiteral("Boardlark is a utility program that converts lin files created by Bridge Base "),
        QStringLiteral("Online into the following formats:"),
        QString(),
        QStringLiteral("1. Plain Text"),
        QStringLiteral("2. PBN files"),
        QStringLiteral("3. DF files"),
        QStringLiteral("4. Bridge Base Forum Posts, and lin files for a tourney or a teaching table"),
        QStringLiteral("5. JSON documents"),
        QString(),
        QStringLiteral("Build version " BOARDLARK_VERSION),
        QString(),
        QStringLiteral("Boardlark is free to use and to pass on. It comes as it is, without "
                       "warranty of any kind: keep a copy of your lin files."),
        QString(),
        QStringLiteral("Questions and reports of faults are welcome through the project's "
                       "issue tracker."),
    };
}

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("About Boardlark"));
    // Modeless, so the main window stays usable while this is open. Showing it again brings back
    // the same dialog.
    setModal(false);
    move(391, 150);
    setFixedSize(386, 346);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 369, 289);
    Memo1->setReadOnly(true);
    // The lines are joined with newlines, so each empty QString becomes a blank line in the memo.
    Memo1->setPlainText(AboutLines().join(QLatin1Char('\n')));

    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(136, 304, 121, 33);
    // As the default button, Close takes Enter wherever the focus is in the dialog.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfmAbout::Button1Click);
    // Esc reaches QDialog::reject, which hides the window like the button does.
}

void TfmAbout::Button1Click() { hide(); }

}  // namespace boardlark
