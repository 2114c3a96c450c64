#pragma once
// The About window: what the program does and which build this is.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace boardlark {

class TfmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfmAbout(QWidget* parent = nullptr);

    void Button1Click();

private:
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
};

// The lines of the About window's memo.
QStringList AboutLines();

}  // namespace boardlark
