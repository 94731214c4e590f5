// The number rows' editor: a text field with up and down arrows. The value
// is the integer read from the start of the text; the arrows step by one and
// stop at the ends of the range. Typed text is taken as it stands. The two
// arrows stand side by side, each as tall as the row, so that both are big
// enough to hit (stacked, each would be half a row high).
#pragma once

#include <QAbstractSpinBox>

class QToolButton;

namespace folivex::ui {

class NumberEditor : public QAbstractSpinBox {
    Q_OBJECT
public:
    NumberEditor(int minimum, int maximum, QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

protected:
    StepEnabled stepEnabled() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* makeArrow(Qt::ArrowType direction, int steps);
    void updateArrows();

    int minimum_;
    int maximum_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace folivex::ui
