// The about box: a borderless box with the product banner, an etched line
// and the product line; a click, Enter or Esc closes it.
#pragma once

#include <QDialog>

namespace folivex::ui {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace folivex::ui
