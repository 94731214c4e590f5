#include "ui/NumberEditor.h"

#include "platform/NumberText.h"
#include "ui/OptionRows.h"

#include <QLineEdit>

#include <algorithm>

namespace folivex::ui {

NumberEditor::NumberEditor(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
    setWrapping(false);
    setFrame(false);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

int NumberEditor::value() const { return platform::leadingInteger(text().toStdString()); }

void NumberEditor::setValue(int value) { lineEdit()->setText(QString::number(value)); }

void NumberEditor::stepBy(int steps) {
    int current = value();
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
