#pragma once
// An up-down spinner bound to an edit box: two arrow buttons stacked, a range and a position.
// Each click takes the box's number as the position when it is one (the user may have typed
// it), steps by one without wrapping around, and writes the position back into the box. The
// arrow keys in the box do the same.
#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    // Without a box, over 0 to 100 at 0, as a window's Designer file makes it.
    explicit TUpDown(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // Held within the range; the box's text is not touched.
    void SetPosition(int position);
    // A new range (the position held within it); the box's text is not touched.
    void SetRange(int min, int max);
    QLineEdit* Associate() const { return associate_; }
    // The box whose number the arrows step (nullptr: none); its text is not touched.
    void SetAssociate(QLineEdit* associate);

    // One click on the up or the down arrow.
    void StepBy(int steps);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void PositionChanged(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* associate_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0, max_ = 100, position_ = 0;
};
