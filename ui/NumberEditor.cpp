/*
 * The text is the only store of the value: each read parses it afresh, and setting or stepping
 * rewrites it. Every text change re-evaluates the arrows, so typing and stepping both keep them
 * current. The range limits stepping alone; typed or set values may lie outside it.
 */
#include "ui/NumberEditor.h"

#include "platform/NumberText.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace folivex::ui {

NumberEditor::NumberEditor(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
    setWrapping(false);
    setFrame(false);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    up_ = makeArrow(Qt::UpArrow, 1);
    down_ = makeArrow(Qt::DownArrow, -1);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberEditor::updateArrows);
    // The field starts empty and has sent no change signal yet, so the arrows get their first
    // state here.
    updateArrows();
}

QToolButton* NumberEditor::makeArrow(Qt::ArrowType direction, int steps) {
    auto* arrow = new QToolButton(this);
    arrow->setArrowType(direction);
    arrow->setAutoRepeat(true);
    arrow->setAutoRaise(true);
    arrow->setFocusPolicy(Qt::NoFocus);  // the text keeps the focus, so the edit stays open
    connect(arrow, &QToolButton::clicked, this, [this, steps] { stepBy(steps); });
    return arrow;
}

// The text field leaves room at its right for the two square arrows.
void NumberEditor::resizeEvent(QResizeEvent* event) {
    // The base class lays out the text field across the widget, so this must run before the field
    // is narrowed.
    QAbstractSpinBox::resizeEvent(event);
    const int side = height();
    lineEdit()->setGeometry(0, 0, qMax(0, width() - 2 * side), side);
    up_->setGeometry(width() - 2 * side, 0, side, side);
    down_->setGeometry(width() - side, 0, side, side);
}

void NumberEditor::updateArrows() {
    const StepEnabled enabled = stepEnabled();
    up_->setEnabled(enabled & StepUpEnabled);
    down_->setEnabled(enabled & StepDownEnabled);
}

int NumberEditor::value() const { return platform::leadingInteger(text().toStdString()); }

void NumberEditor::setValue(int value) { lineEdit()->setText(QString::number(value)); }

void NumberEditor::stepBy(int steps) {
    int current = value();
    // The wider type keeps a step from a value near the int limits from overflowing. A typed 50 in
    // a range of 1 to 10 steps down to 49, then clamps to 10.
    long long wanted = static_cast<long long>(current) + steps;
    int target = int(std::clamp<long long>(wanted, minimum_, maximum_));
    if (target != current) setValue(target);
}

QValidator::State NumberEditor::validate(QString&, int&) const { return QValidator::Acceptable; }

QAbstractSpinBox::StepEnabled NumberEditor::stepEnabled() const {
    int current = value();
    StepEnabled enabled = StepNone;
    if (current < maximum_) enabled |= StepUpEnabled;
    if (current > minimum_) enabled |= StepDownEnabled;
    return enabled;
}

}  // namespace folivex::ui
