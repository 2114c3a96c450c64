/*
 * Builds a framed set of radio buttons whose ids in one exclusive QButtonGroup equal their item
 * index, so the checked id is the selection. Toggles from the user and from setItemIndex both pass
 * through noticeToggle, which emits itemClicked only when the index differs from the last one it
 * reported. The buttons are placed by hand in equal rows, again on each resize.
 */
#include "window/radio_group.h"

#include <algorithm>

#include <QButtonGroup>
#include <QRadioButton>

namespace boardlark {

namespace {
constexpr int kSideMargin = 8;
constexpr int kBottomMargin = 4;
}  // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // This id is what itemIndex reads back through checkedId.
        group_->addButton(button, i);
        buttons_.push_back(button);
        connect(button, &QRadioButton::toggled, this, &RadioGroup::noticeToggle);
    }
    placeButtons();
}

int RadioGroup::itemIndex() const {
    const int id = group_->checkedId();
    return id < 0 ? -1 : id;
}

void RadioGroup::setItemIndex(int index) {
    if (index >= count()) index = count() - 1;
    if (index < -1) index = -1;
    if (index == itemIndex()) return;
    if (index >= 0) {
        button(index)->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    group_->setExclusive(false);
    // Reached only with index -1 while some item is checked, so checkedButton is not null here.
    group_->checkedButton()->setChecked(false);
    group_->setExclusive(true);
}

void RadioGroup::noticeToggle() {
    // Switching buttons toggles two of them; the selection changes once.
    const int index = itemIndex();
    if (index == reportedIndex_) return;
    reportedIndex_ = index;
    emit itemClicked();
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    placeButtons();
}

// The items share the frame's inside in equal rows.
void RadioGroup::placeButtons() {
    if (buttons_.empty()) return;
    const QRect inside = contentsRect().adjusted(kSideMargin, 0, -kSideMargin, -kBottomMargin);
    // Example: three items in 60 pixels inside give rows 20 high; the max keeps rows at least 1
    // pixel high when the box is shorter than its item count.
    const int rowHeight = std::max(1, inside.height() / count());
    for (int i = 0; i < count(); ++i)
        button(i)->setGeometry(inside.left(), inside.top() + i * rowHeight, inside.width(), rowHeight);
}

}  // namespace boardlark
