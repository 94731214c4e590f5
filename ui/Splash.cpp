/*
 * Shows a frameless picture above other windows until a key press, a mouse press or the timer ends
 * it. All three lead to finish, and an event filter on the whole application catches input meant
 * for any of its windows.
 */
#include "ui/Splash.h"

#include "ui/Pictures.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace folivex::ui {

Splash::Splash(int lifetimeMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(splashPicture()) {
    // close() deletes the object, so a splash has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(picture_.size());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    qApp->installEventFilter(this);
    QTimer::singleShot(lifetimeMs, this, &Splash::finish);
}

// Covers a splash destroyed before finish has run.
Splash::~Splash() { qApp->removeEventFilter(this); }

void Splash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

bool Splash::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        finish();
        return true;  // the first key or click only removes the splash
    default: return false;
    }
}

void Splash::finish() {
    // Input and the timer can both arrive; the flag keeps finished from being emitted twice.
    if (finished_) return;
    finished_ = true;
    qApp->removeEventFilter(this);
    emit finished();
    close();
}

}  // namespace folivex::ui
