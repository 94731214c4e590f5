// The frame and the file pane as a person sees them: the pane's fixed
// layout at any size, the window's minimum size, darkened button pictures,
// the bars' captions, the splash and the about box.
#include "WindowFixture.h"
#include "ui/AboutBox.h"
#include "ui/CaptionProgressBar.h"
#include "ui/FileListForm.h"
#include "ui/IconButton.h"
#include "ui/MainFrame.h"
#include "ui/Pictures.h"
#include "ui/RightView.h"
#include "ui/Splash.h"
#include "ui/SummaryBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>

using namespace folivex;

// Builds the real widgets, resizes, clicks or types into them, and compares what they then show
// with fixed numbers and texts. The tests share no members, so each slot builds its own widgets
// and can run alone. Where the window system answers later, a test waits for exposure or
// activation first and polls for the result; elsewhere the check follows the action at once, which
// also requires the widget to react before the call returns.
class PaneLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void paneFollowsItsLayoutRules() {
        ui::FileListForm form;
        form.resize(480, 601);
        form.show();
        // h = 601 / 2 - 44 = 256, g = 300
        QCOMPARE(form.list()->geometry(), QRect(0, 0, 480, 256));
        // Everything hangs on the height. The upper buttons start at h + 8 = 264 and step 52
        // across, so button 4 is at 5 + 3 * 52 = 161. The summary box starts at g + 5 = 305 and
        // ends at 553, 8 above the lower row.
        QCOMPARE(form.button(1)->geometry(), QRect(5, 264, 32, 32));
        QCOMPARE(form.button(4)->geometry(), QRect(161, 264, 32, 32));
        QCOMPARE(form.summaryBox()->geometry(), QRect(0, 305, 480, 248));
        QCOMPARE(form.button(5)->geometry(), QRect(5, 561, 32, 32));
        QCOMPARE(form.button(6)->geometry(), QRect(57, 561, 32, 32));
        QCOMPARE(form.currentBar()->geometry(), QRect(145, 561, 335, 12));
        QCOMPARE(form.totalBar()->geometry(), QRect(145, 581, 335, 12));
        form.resize(700, 401);
        QCOMPARE(form.list()->geometry(), QRect(0, 0, 700, 156));
        // At height 401 the bar sits at 401 - 20 = 381, the same 20 from the bottom as 581 of 601.
        // Its left edge stays at 145 and the width takes the rest, 700 - 145 = 555.
        QCOMPARE(form.totalBar()->geometry(), QRect(145, 381, 555, 12));
    }

    void minimumSizeKeepsEveryControlVisible() {
        job::ConvertOptions options;
        ui::MainFrame frame(options);
        frame.show();
        frame.resize(100, 100);
        QCOMPARE(frame.size(), frame.minimumSize());  // at least 720 x 565; WindowFitTest says what fits
        // The height is pinned exactly while the width may be larger, so wider contents may raise
        // the minimum width but not the height.
        QVERIFY(frame.width() >= 720 && frame.height() == 565);
        QCOMPARE(frame.windowTitle(), QString("Transfolio - Folivex 2.1"));
        ui::FileListForm* form = frame.fileListForm();
        QVERIFY(form->width() >= 300);
        const QRect pane = form->rect();
        // Direct children alone are checked because a widget's geometry is relative to its parent;
        // a grandchild's rectangle could not be compared with the pane's.
        for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(child->width() > 0 && child->height() > 0, qPrintable(child->objectName()));
            QVERIFY2(pane.contains(child->geometry()), qPrintable(child->objectName()));
        }
        // No two controls of the pane overlap.
        QList<QWidget*> children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Starting j at i + 1 takes each pair once and never sets a control against itself.
        // Rectangles that merely touch do not intersect, so neighbours may share an edge.
        for (int i = 0; i < children.size(); ++i)
            for (int j = i + 1; j < children.size(); ++j)
                QVERIFY2(!children[i]->geometry().intersects(children[j]->geometry()),
                         qPrintable(children[i]->objectName() + " / " + children[j]->objectName()));
        QVERIFY(frame.rightView()->width() > 0);
    }

    // A double click on the menu band's empty part toggles maximised.
    void doubleClickOnTheBandToggles() {
        job::ConvertOptions options;
        ui::MainFrame frame(options);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QPoint empty(frame.menuBar()->width() - 5, frame.menuBar()->height() / 2);
        // Makes sure the point, 5 pixels from the right end, is over no menu entry; otherwise the
        // double click would open a menu and prove nothing about the band.
        QVERIFY(!frame.menuBar()->actionAt(empty));
        QTest::mouseDClick(frame.menuBar(), Qt::LeftButton, {}, empty);
        QTRY_VERIFY(frame.windowState() & Qt::WindowMaximized);
        QTest::mouseDClick(frame.menuBar(), Qt::LeftButton, {}, empty);
        QTRY_VERIFY(!(frame.windowState() & Qt::WindowMaximized));
    }

    void picturesAreDarkenedToThreeQuarters() {
        QPixmap source(2, 1);
        source.fill(QColor(200, 100, 40));
        QImage dark = ui::darkened(source).toImage();
        // Each channel is scaled separately: 200 * 3 / 4 = 150, 100 gives 75 and 40 gives 30.
        QCOMPARE(QColor(dark.pixel(0, 0)), QColor(150, 75, 30));
    }

    void barShowsPercentWithoutCaption() {
        ui::CaptionProgressBar bar;
        bar.setProgress(42, "");
        QCOMPARE(bar.text(), QString("42%"));
        // A value above the range is held at 100, and a caption that is not empty replaces the
        // percent text instead of being joined to it.
        bar.setProgress(140, "Page 3 of 3, 100%");
        QCOMPARE(bar.value(), 100);
        QCOMPARE(bar.text(), QString("Page 3 of 3, 100%"));
    }

    // The first key press ends the splash and goes nowhere; the next one
    // reaches the window.
    void splashSwallowsTheFirstKey() {
        QLineEdit field;
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        // The long time, against 750 in the next test, leaves the key press as the thing that ends
        // the splash. The key is sent to the field, so the splash has to catch it before the field
        // does.
        auto* splash = new ui::Splash(60000);
        QSignalSpy finished(splash, &ui::Splash::finished);
        splash->show();
        QTest::keyClick(&field, Qt::Key_A);
        QCOMPARE(finished.count(), 1);
        QTest::keyClick(&field, Qt::Key_B);
        QCOMPARE(field.text(), QString("b"));
    }

    void splashGoesByItself() {
        auto* splash = new ui::Splash(750);
        QSignalSpy finished(splash, &ui::Splash::finished);
        splash->show();
        QVERIFY(finished.wait(3000));
    }

    void aboutBoxClosesOnAClick() {
        ui::AboutBox box;
        box.show();
        QVERIFY(box.findChild<QLabel*>("productLine")->text() == "Transfolio - Folivex 2.1");
        // The right button is used on purpose: closing must not depend on the left one, and it
        // must count as accepting.
        QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QVERIFY(!box.isVisible());
    }
};

QTEST_MAIN(PaneLayoutTest)
#include "PaneLayoutTest.moc"
