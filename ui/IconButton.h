// A flat 32 x 32 picture button: its picture is shown darkened until the
// mouse is over it.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace folivex::ui {

class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    IconButton(const QPixmap& picture, const QString& toolTip, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {32, 32}; }
    bool isHovered() const { return hovered_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap bright_;
    QPixmap dark_;
    bool hovered_ = false;
};

}  // namespace folivex::ui
