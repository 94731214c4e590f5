// At a scale factor that leaves a small logical screen, the window never
// asks for more than the screen holds: its minimum size and its place
// keep the title bar and the progress bars on the screen.
#include "WindowFixture.h"

#include <QScreen>
#include <QtTest>

using namespace folivex;

class ScaledScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowFitsTheScreen() {
        QScreen* screen = QGuiApplication::primaryScreen();
        QRect area = screen->availableGeometry();
        QVERIFY2(area.height() < 565, "the test wants a screen smaller than the window's usual minimum");
        test::WindowFixture window;
        window.frame->placeOnScreen();
        QVERIFY(window.frame->minimumHeight() <= area.height());
        QVERIFY(window.frame->minimumWidth() <= area.width());
        QVERIFY(area.contains(window.frame->geometry()));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");  // 800 x 600 offscreen pixels: 400 x 300 at scale 2
    QApplication app(argc, argv);
    ScaledScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScaledScreenTest.moc"
