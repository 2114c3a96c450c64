#pragma once
// A framed group of radio buttons chosen by item index, as the window's output
// and rotation choices use it: -1 means no item selected.
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace boardlark {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    int count() const { return static_cast<int>(buttons_.size()); }
    int itemIndex() const;
    // Out-of-range values are brought into range: above the last item selects
    // the last, below -1 selects nothing.
    void setItemIndex(int index);
    QRadioButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

signals:
    // The selection changed, by the user or by setItemIndex.
    void itemClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();
    void noticeToggle();

    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    int reportedIndex_ = -1;
};

}  // namespace boardlark
