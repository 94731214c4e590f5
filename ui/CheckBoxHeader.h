// A list header whose first section shows a check box of its own (ticked
// when every row is ticked). Clicking that section asks the list to tick or
// clear every row.
#pragma once

#include <QHeaderView>

namespace folivex::ui {

class CheckBoxHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit CheckBoxHeader(QWidget* parent = nullptr);

    bool isChecked() const { return checked_; }
    void setChecked(bool checked);

signals:
    // The first section was clicked; `checked` is the box's new value.
    void checkToggled(bool checked);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void onSectionClicked(int logicalIndex);

    bool checked_ = false;
};

}  // namespace folivex::ui
