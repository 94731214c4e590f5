// The window on a 1280 x 900 screen, as a person sees it: at the size it
// opens with, the option tree shows every row without scrolling; at its
// minimum size no label or value of the tree is cut, the file list's
// columns hold their headings and a whole creation date, and the number
// rows' arrows are big enough to hit.
#include "WindowFixture.h"
#include "ui/NumberEditor.h"
#include "ui/OptionRows.h"
#include "ui/OptionTree.h"
#include "ui/RightView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QToolButton>
#include <QTemporaryDir>

using namespace folivex;

namespace {

// Every cell under `parent` shows all it holds: what the delegate asks for
// fits the cell's width (the last column and a heading spanning the row
// reach to the viewport's edge).
void checkNoCellIsCut(const QTreeView& tree, const QModelIndex& parent = {}) {
    const QAbstractItemModel* model = tree.model();
    const int last = model->columnCount(parent) - 1;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const bool spanned = tree.isFirstColumnSpanned(row, parent);
        for (int column = 0; column <= (spanned ? 0 : last); ++column) {
            const QModelIndex cell = model->index(row, column, parent);
            const QRect rect = tree.visualRect(cell);
            const int has = spanned || column == last ? tree.viewport()->width() - rect.left() : rect.width();
            const int needed = tree.sizeHintForIndex(cell).width();
            QVERIFY2(needed <= has, qPrintable(QString("\"%1\" needs %2 px, has %3")
                                                   .arg(model->index(row, 0, parent).data().toString())
                                                   .arg(needed)
                                                   .arg(has)));
        }
        checkNoCellIsCut(tree, model->index(row, 0, parent));
    }
}

}  // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void theTreeShowsEveryRowAtTheOpeningSize() {
        job::ConvertOptions options;
        ui::MainFrame frame(options);
        frame.placeOnScreen();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        ui::OptionTree* tree = frame.rightView()->tree();
        QCOMPARE(tree->verticalScrollBar()->maximum(), 0);
        QVERIFY(frame.screen()->availableGeometry().contains(frame.frameGeometry()));
    }

    void nothingIsCutAtTheMinimumSize() {
        test::WindowFixture window;
        window.addFiles({window.makePdf("a rather long file name of a report.pdf", 1)});
        window.frame->resize(100, 100);
        QTRY_COMPARE(window.frame->size(), window.frame->minimumSize());
        const QRect screen = window.frame->screen()->availableGeometry();
        QVERIFY(window.frame->minimumWidth() >= 720 && window.frame->minimumWidth() <= screen.width());
        QCOMPARE(window.frame->minimumHeight(), 565);

        checkNoCellIsCut(*window.frame->rightView()->tree());

        ui::FileListView* list = window.list();
        QHeaderView* header = list->header();
        for (int column = 0; column < list->columnCount(); ++column) {
            int needed = header->sectionSizeHint(column);
            for (int row = 0; row < list->model()->rowCount() && column != 1; ++row)  // names may be elided
                needed = std::max(needed, list->sizeHintForIndex(list->model()->index(row, column)).width());
            int has = header->sectionSize(column);
            if (column == list->columnCount() - 1)
                has = list->viewport()->width() - header->sectionViewportPosition(column);
            QVERIFY2(needed <= has,
                     qPrintable(QString("file list column %1 needs %2 px, has %3").arg(column).arg(needed).arg(has)));
        }
    }

    // Each arrow is a square as tall as the row, and a click on it steps.
    void numberArrowsAreBigEnoughToHit() {
        job::ConvertOptions options;
        options.pageRange = job::PageSelection::SelectedPages;
        test::WindowFixture window(options);
        ui::OptionTree* tree = window.frame->rightView()->tree();
        tree->openEditor(ui::row::EndPage);
        auto* editor = tree->findChild<ui::NumberEditor*>();
        QVERIFY(editor);
        QTRY_VERIFY(editor->isVisible());
        const int rowHeight = tree->visualItemRect(tree->itemOfRow(ui::row::EndPage)).height();
        for (QToolButton* arrow : {editor->upArrow(), editor->downArrow()}) {
            QVERIFY(arrow->isVisible());
            QCOMPARE(arrow->height(), rowHeight);
            QVERIFY(arrow->width() >= rowHeight);
        }
        QVERIFY(!editor->upArrow()->geometry().intersects(editor->downArrow()->geometry()));
        const int before = editor->value();
        QTest::mouseClick(editor->downArrow(), Qt::LeftButton);
        QCOMPARE(editor->value(), before - 1);
        QTest::mouseClick(editor->upArrow(), Qt::LeftButton);
        QCOMPARE(editor->value(), before);
    }
};

// A 1280 x 900 screen, whatever the machine has.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString config = folder.filePath("screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 900,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowFitTest.moc"
