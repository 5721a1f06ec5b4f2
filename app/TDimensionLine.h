#pragma once
// A dimension line: a line with open arrow heads of a given size at both ends and a label in its
// middle, horizontal or vertical, as drawings show a measure.
#include <QWidget>

class TDimensionLine : public QWidget {
    Q_OBJECT
    // Set from a Designer file as dynamic properties; the orientation by its name.
    Q_PROPERTY(Qt::Orientation orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(QString label READ Label WRITE SetLabel)
    Q_PROPERTY(int arrowSize READ ArrowSize WRITE SetArrowSize)
public:
    // Horizontal, without a label, with arrow heads of size 10.
    explicit TDimensionLine(QWidget* parent = nullptr);

    Qt::Orientation Orientation() const { return orientation_; }
    void SetOrientation(Qt::Orientation orientation);
    QString Label() const { return label_; }
    void SetLabel(const QString& label);
    int ArrowSize() const { return arrowSize_; }
    void SetArrowSize(int size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_ = Qt::Horizontal;
    QString label_;
    int arrowSize_ = 10;
};
