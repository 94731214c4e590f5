// The splash image shown while the main window is made: it goes 750 ms
// after it appeared, or at the first key press or mouse click in the
// program, which it swallows.
#pragma once

#include <QWidget>

namespace folivex::ui {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(int lifetimeMs = 750);
    ~Splash() override;

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QPixmap picture_;
    bool finished_ = false;
};

}  // namespace folivex::ui
