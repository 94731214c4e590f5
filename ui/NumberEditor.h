// The number rows' editor: a text field with up and down arrows. The value
// is the integer read from the start of the text; the arrows step by one and
// stop at the ends of the range. Typed text is taken as it stands.
#pragma once

#include <QAbstractSpinBox>

namespace folivex::ui {

class NumberEditor : public QAbstractSpinBox {
    Q_OBJECT
public:
    NumberEditor(int minimum, int maximum, QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int minimum_;
    int maximum_;
};

}  // namespace folivex::ui
