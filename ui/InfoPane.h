// The strip under the option tree that describes the selected row: its
// label in bold, its description below; empty with nothing selected.
#pragma once

#include <QFrame>

class QLabel;

namespace folivex::ui {

class InfoPane : public QFrame {
    Q_OBJECT
public:
    explicit InfoPane(QWidget* parent = nullptr);

    void showRow(int row);  // 0: nothing
    QString title() const;
    QString description() const;

private:
    QLabel* title_;
    QLabel* description_;
};

}  // namespace folivex::ui
