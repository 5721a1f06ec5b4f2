/*
 * Two auto-repeating arrow buttons, stacked in the widget's halves, step an integer position that
 * is kept within min to max. The position can be tied to a line edit. Each step first takes the
 * number typed there, if it reads as one. It then adds the step, clamps the result, writes it back
 * and emits PositionChanged. The Up and Down keys in the line edit step in the same way.
 */
#include "TUpDown.h"

#include "Ansi.h"
#include "Convert.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        // NoFocus keeps the keyboard focus in the line edit while the buttons are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(7, 5));
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void TUpDown::SetAssociate(QLineEdit* associate) {
    // The previous line edit loses the filter, so its arrow keys no longer step this control.
    if (associate_) associate_->removeEventFilter(this);
    associate_ = associate;
    if (associate_) associate_->installEventFilter(this);
}

void TUpDown::SetPosition(int position) {
    // Neither the line edit nor PositionChanged hears of this change.
    position_ = std::clamp(position, min_, max_);
}

void TUpDown::SetRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum is raised to it: SetRange(5, 2) gives the range 5 to 5.
    max_ = std::max(min, max);
    SetPosition(position_);
}

void TUpDown::StepBy(int steps) {
    if (associate_) {
        // Text that does not read as a number keeps the last position. With a range of 0 to 10 and
        // "25" typed, Up gives 10.
        if (const auto typed = TryStrToInt(QStringToAnsi(associate_->text().trimmed())))
            position_ = std::clamp(*typed, min_, max_);
    }
    position_ = std::clamp(position_ + steps, min_, max_);
    if (associate_) associate_->setText(QString::number(position_));
    emit PositionChanged(position_);
}

void TUpDown::resizeEvent(QResizeEvent*) {
    // With an odd height such as 21, the up button gets 10 pixels and the down button 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // While the control is disabled, the arrow keys reach the line edit unchanged.
    if (watched == associate_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
