// The option tree: rows built from the options, greying rules, commits and
// what a run reads back, the number arrows, the colour pop-up and the
// information pane.
#include "job/ConvertOptionsFile.h"
#include "support/ChangedOptions.h"
#include "support/ScratchFolder.h"
#include "ui/ColourPopup.h"
#include "ui/FramePicturePopup.h"
#include "ui/InfoPane.h"
#include "ui/NumberEditor.h"
#include "ui/OptionDelegate.h"
#include "ui/OptionRows.h"
#include "ui/OptionTree.h"
#include "ui/RightView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <fstream>

using namespace folivex;
using folivex::ui::OptionTree;
namespace row = folivex::ui::row;

// Drives a real option pane through its editors and pop-ups and checks both ends: what the tree
// shows and what reaches the ConvertOptions behind it. A test fills a ConvertOptions, builds a
// Pane on it, opens a row with edit() and then commits by moving to another row or pressing
// Return. Pop-ups write their choice on the click itself. Separately, readOptionsFromTree()
// collects the shown values into an options object, committed or not. Since commits depend on
// focus, the window must be active before a test touches a row.
class OptionTreeTest : public QObject {
    Q_OBJECT

private:
    // A shown option pane with its own options, and a line edit outside it
    // that stands for the rest of the window.
    struct Pane {
        // The pane's own copy of the start options, in which the tests look for commits. It is
        // declared before the window, so it outlives the window and the child view that was built
        // on it.
        job::ConvertOptions options;
        QWidget window;
        // Both widgets are children of the window, which deletes them; the raw pointers here own
        // nothing.
        ui::RightView* view;
        QLineEdit* outside;
        explicit Pane(const job::ConvertOptions& start = {}) : options(start) {
            view = new ui::RightView(options, &window);
            outside = new QLineEdit(&window);
            view->setGeometry(0, 0, 500, 700);
            outside->setGeometry(0, 710, 200, 24);
            window.resize(500, 740);
            window.show();
            // Keyboard focus only moves between widgets of an active window, and the focus changes
            // made by edit() and moveWithinTree() are what the commit tests rely on.
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        OptionTree* tree() const { return view->tree(); }
        // Null when no editor is open. The tests use this both to check that a commit closed the
        // editor and to check that a read-only row refused to open one.
        QWidget* editor() const { return tree()->optionDelegate()->openEditor(); }
        // Opens the row's editor and sets a value in it, committing nothing.
        void edit(int rowNumber, const QVariant& value) {
            // A row that is read-only opens no editor, so a test must first set options that make
            // the row editable, such as SelectedPages for the begin and end page rows.
            tree()->openEditor(rowNumber);
            QWidget* open = editor();
            QVERIFY(open);
            // The value's meaning depends on the editor: an index into the row's choices for a
            // combo box, the text for a line edit, the number itself for a NumberEditor.
            if (auto* combo = qobject_cast<QComboBox*>(open)) combo->setCurrentIndex(value.toInt());
            else if (auto* line = qobject_cast<QLineEdit*>(open)) line->setText(value.toString());
            else if (auto* number = qobject_cast<ui::NumberEditor*>(open)) number->setValue(value.toInt());
            // The editor has to hold the focus, otherwise the later move to the tree would not be
            // a focus change away from it and nothing would be committed.
            open->setFocus();
        }
        // Moves on to another row of the tree, which commits the open editor.
        void moveWithinTree(int toRow) {
            // Focus goes to the tree first, which takes it from the editor while staying inside
            // the tree; then the current row changes.
            tree()->setFocus();
            tree()->setCurrentItem(tree()->itemOfRow(toRow), 0);
        }
    };

private slots:
    // Without the animation a combo box's list opens at once, so the tests need not wait for the
    // effect.
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // Sets options of different kinds (switch, colour, enum, text) and checks that each appears in
    // its row in the form the row uses: a QColor for a colour, an index for a choice.
    void buildsEveryRowFromTheOptions() {
        job::ConvertOptions start;
        start.writeLinks = true;
        start.page.linkColor = {0, 255, 0};
        start.page.frameStructure = html::FrameStructure::NoFrames;
        start.userPassword = "secret";
        start.page.backgroundResolution = html::BackgroundResolution::Double;
        Pane pane(start);
        OptionTree* tree = pane.tree();
        QCOMPARE(int(ui::optionRows().size()), 34);
        QCOMPARE(tree->topLevelItemCount(), 4);
        QCOMPARE(tree->itemOfRow(row::LinksColor)->text(0), QString("Links Color"));
        QCOMPARE(tree->shownValue(row::LinksColor).value<QColor>(), QColor(0, 255, 0));
        // Choices are shown by position, and NoFrames is the third of the frame structures, index
        // 2.
        QCOMPARE(tree->shownValue(row::FrameStructures).toInt(), 2);
        QCOMPARE(tree->shownValue(row::UserPassword).toString(), QString("secret"));
        QTreeWidgetItem* resolution = tree->itemOfRow(row::BackgroundResolution);
        QCOMPARE(resolution->text(0), QString("Background Resolution"));
        QCOMPARE(resolution->parent()->text(0), QString("Output Images Options"));
        QCOMPARE(ui::optionRow(row::BackgroundResolution).choices, QStringList({"1x", "2x"}));
        // Double is shown as index 1, which the choices list above turns into "2x".
        QCOMPARE(tree->shownValue(row::BackgroundResolution).toInt(), 1);
        // Writing links reads "Enable".
        QCOMPARE(ui::optionRow(row::Hyperlinks).choices.at(tree->shownValue(row::Hyperlinks).toInt()),
                 QString("Enable"));
        // Row numbers run from 1 to the size of the row list, not from 0. A row with rows below it
        // must start expanded; a row without any passes whatever its state.
        for (int number = 1; number <= int(ui::optionRows().size()); ++number)
            QVERIFY(tree->itemOfRow(number)->isExpanded() || tree->itemOfRow(number)->childCount() == 0);
    }

    // Each case names the row to change, the choice to commit there, and the rows that must then
    // be editable or read-only. Most rules appear in both directions, so a rule that greys but
    // never restores is caught.
    void greyingRules_data() {
        QTest::addColumn<int>("changedRow");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<int>>("editable");
        QTest::addColumn<QList<int>>("readOnly");
        QTest::newRow("all pages") << row::PageRange << 0 << QList<int>{} << QList<int>{row::BeginPage, row::EndPage};
        QTest::newRow("selected pages") << row::PageRange << 1 << QList<int>{row::BeginPage, row::EndPage}
                                        << QList<int>{};
        QTest::newRow("custom title") << row::OutputTitle << 1 << QList<int>{row::CustomTitle} << QList<int>{};
        QTest::newRow("default title") << row::OutputTitle << 0 << QList<int>{} << QList<int>{row::CustomTitle};
        // The output mode row depends on the frame structure: choice 2 leaves it editable, while
        // choice 1 greys it.
        QTest::newRow("no frames") << row::FrameStructures << 2 << QList<int>{row::OutputMode} << QList<int>{};
        QTest::newRow("bookmarks") << row::FrameStructures << 1 << QList<int>{} << QList<int>{row::OutputMode};
        QTest::newRow("jpg") << row::ImagesFormat << 1 << QList<int>{row::JpegQuality, row::JpegGrayScale}
                             << QList<int>{};
        QTest::newRow("gif") << row::ImagesFormat << 3 << QList<int>{}
                             << QList<int>{row::JpegQuality, row::JpegGrayScale};
    }

    // Each rule holds both when the tree is built and after a commit.
    void greyingRules() {
        QFETCH(int, changedRow);
        QFETCH(int, choice);
        QFETCH(QList<int>, editable);
        QFETCH(QList<int>, readOnly);
        job::ConvertOptions start;
        start.pageRange = job::PageSelection::SelectedPages;
        start.useCustomTitle = true;
        start.page.frameStructure = html::FrameStructure::NoFrames;
        start.page.imagesFormat = html::ImagesFormat::Jpg;
        // Makes the commit a real change. Choice 0 starts from 1, and choices 1, 2 and 3 all start
        // from 0; for "gif", qMin(3, 1) is 1 and 1 - 1 gives 0. This must come after the lines
        // above, as it overrides the one that set the same option.
        ui::optionRow(changedRow).write(start, 1 - qMin(choice, 1));  // the opposite state to begin with
        Pane pane(start);
        // The frame structure is picked from a pop-up of pictures, whose buttons are named by
        // choice, such as "structure2". The click commits by itself, so no move to another row
        // follows.
        if (changedRow == row::FrameStructures) {
            ui::FramePicturePopup* popup = pane.tree()->openPicturePopup(changedRow, QPoint(50, 50));
            popup->findChild<QToolButton*>(QString("structure%1").arg(choice))->click();
        } else {
            pane.edit(changedRow, choice);
            pane.moveWithinTree(row::PageZoom);
        }
        // Reads the option rather than the tree, so the greying below is checked only after the
        // choice is known to have been written.
        QCOMPARE(ui::optionRow(changedRow).read(pane.options).toInt(), choice);
        for (int number : editable) QVERIFY2(!pane.tree()->isReadOnly(number), qPrintable(ui::optionRow(number).label));
        for (int number : readOnly) QVERIFY2(pane.tree()->isReadOnly(number), qPrintable(ui::optionRow(number).label));
        for (int number : {31, 32}) QVERIFY(!pane.tree()->isReadOnly(number));  // security rows never grey
        // A read-only row opens no editor.
        for (int number : readOnly) {
            pane.tree()->openEditor(number);
            QVERIFY(!pane.editor());
        }
        // Builds a second tree from the options just committed, so the rules are also checked on
        // construction, where no change of a row triggers them.
        Pane rebuilt(pane.options);
        for (int number : readOnly) QVERIFY(rebuilt.tree()->isReadOnly(number));
        for (int number : editable) QVERIFY(!rebuilt.tree()->isReadOnly(number));
    }

    // Focus that moves on inside the tree commits; leaving the pane does
    // not, but the run's read-back still takes what is shown.
    void commitsOnlyWithinTheTree() {
        Pane pane;
        pane.edit(row::PageZoom, 4);
        pane.outside->setFocus();
        QVERIFY(pane.editor());  // still open, uncommitted
        QCOMPARE(pane.options.pageZoom, 0);
        // The read-back goes into a copy, so the shown choice 4 lands there and pane.options keeps
        // its uncommitted 0.
        job::ConvertOptions readBack = pane.options;
        pane.view->readOptionsFromTree(readBack);
        QCOMPARE(readBack.pageZoom, 4);

        // This time the focus stays inside the tree, so 6 is written to the pane's options without
        // any read-back.
        pane.edit(row::PageZoom, 6);
        pane.moveWithinTree(row::OpenResult);
        QCOMPARE(pane.options.pageZoom, 6);

        pane.edit(row::Keywords, "alpha, beta");
        QTest::keyClick(pane.editor(), Qt::Key_Return);
        // Return commits as well, but the result may arrive in a later event, so the check keeps
        // the event loop running until the text is there.
        QTRY_COMPARE(QString::fromStdString(pane.options.page.keywords), QString("alpha, beta"));
    }

    // With the default title chosen, the custom title row shows a fixed text in place of the
    // stored one. Switching the choice only swaps what is shown: "Annual report" comes back with
    // choice 1 and is hidden again with choice 0.
    void customTitleFollowsTheTitleChoice() {
        job::ConvertOptions start;
        start.customTitle = "Annual report";
        Pane pane(start);
        QCOMPARE(pane.tree()->shownValue(row::CustomTitle).toString(), QString("PDF Document Title"));
        pane.edit(row::OutputTitle, 1);
        pane.moveWithinTree(row::PageZoom);
        QCOMPARE(pane.tree()->shownValue(row::CustomTitle).toString(), QString("Annual report"));
        pane.edit(row::OutputTitle, 0);
        pane.moveWithinTree(row::PageZoom);
        QCOMPARE(pane.tree()->shownValue(row::CustomTitle).toString(), QString("PDF Document Title"));
        QCOMPARE(pane.options.customTitle, std::string("Annual report"));  // not changed by the switch
        // The read-back takes the row as shown, so it replaces the stored title with the fixed
        // text. A commit of the title choice alone does not, as the line above checks.
        pane.view->readOptionsFromTree(pane.options);
        QCOMPARE(pane.options.customTitle, std::string("PDF Document Title"));
    }

    // The arrow keys step by one and stop at the ends: 99 goes to 100 and stays there, 2 goes to 1
    // and stays there. Selected pages and JPG are set at the start because the two rows are
    // read-only otherwise.
    void numberArrowsStopAtTheRangeEnds() {
        job::ConvertOptions start;
        start.pageRange = job::PageSelection::SelectedPages;
        start.page.imagesFormat = html::ImagesFormat::Jpg;
        start.page.jpegQuality = 99;
        start.startPage = 3;
        Pane pane(start);
        pane.edit(row::JpegQuality, 99);
        QTest::keyClick(pane.editor(), Qt::Key_Up);
        QTest::keyClick(pane.editor(), Qt::Key_Up);
        // The shown value already follows the arrows while the editor is still open.
        QCOMPARE(pane.tree()->shownValue(row::JpegQuality).toInt(), 100);
        pane.edit(row::BeginPage, 2);
        QTest::keyClick(pane.editor(), Qt::Key_Down);
        QTest::keyClick(pane.editor(), Qt::Key_Down);
        QCOMPARE(pane.tree()->shownValue(row::BeginPage).toInt(), 1);
        QTest::keyClick(pane.editor(), Qt::Key_Return);
        // Closing after Return may take another pass of the event loop, so this waits; once the
        // editor is gone, the option holds the committed 1 in place of the 3 it started with.
        QTRY_VERIFY(!pane.editor());
        QCOMPARE(pane.options.startPage, 1);
    }

    // The number is read from the front of the text: leading blanks are skipped, a sign is
    // accepted, and reading stops at the first character that does not fit, so "  42abc" gives 42.
    // Text without digits gives 0. Unlike the arrows, typing is not held to the range, so 5000 and
    // -7 are stored as typed.
    void typedNumbersReadFromTheStart_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("digits then text") << "  42abc" << 42;
        QTest::newRow("sign") << "-7" << -7;
        QTest::newRow("plus") << "+5" << 5;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("beyond the range") << "5000" << 5000;
    }

    void typedNumbersReadFromTheStart() {
        QFETCH(QString, typed);
        QFETCH(int, value);
        job::ConvertOptions start;
        start.pageRange = job::PageSelection::SelectedPages;
        Pane pane(start);
        // Opened directly instead of through edit(), because the text has to arrive as key presses
        // for the editor's own parsing to be tested.
        pane.tree()->openEditor(row::EndPage);
        auto* number = qobject_cast<ui::NumberEditor*>(pane.editor());
        QVERIFY(number);
        // Clears the value the editor opened with. In the "empty" case nothing is typed
        // afterwards, so Return commits an empty editor.
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        QTest::keyClicks(number, typed);
        QTest::keyClick(number, Qt::Key_Return);
        QTRY_COMPARE(pane.options.endPage, value);
    }

    // The automatic button applies the row's own default colour, here 51, 0, 255, whatever colour
    // was set before. The click alone writes it to the options and updates the row.
    void automaticLinksColourIsTheRowsOwn() {
        job::ConvertOptions start;
        start.page.linkColor = {255, 0, 0};
        Pane pane(start);
        ui::ColourPopup* popup = pane.tree()->openColourPopup(row::LinksColor, QPoint(40, 40));
        QCOMPARE(popup->findChildren<QToolButton*>().size(), 40);
        QCOMPARE(popup->markedButton()->toolTip(), QString("Red"));  // the current colour is marked
        popup->findChild<QPushButton*>("automatic")->click();
        QVERIFY(pane.options.page.linkColor == (platform::Rgb{51, 0, 255}));
        QCOMPARE(pane.tree()->shownValue(row::LinksColor).value<QColor>(), QColor(51, 0, 255));
    }

    // The choices run opposite to the stored bool: index 0, "Enable", stores true and index 1,
    // "Disable", stores false. Converting the index straight to bool would reverse the setting.
    void hyperlinkChoicesWriteTheStoredValues() {
        Pane pane;
        pane.edit(row::Hyperlinks, 0);  // "Enable"
        pane.moveWithinTree(row::PageZoom);
        QCOMPARE(pane.options.writeLinks, true);
        pane.edit(row::Hyperlinks, 1);  // "Disable"
        pane.moveWithinTree(row::PageZoom);
        QCOMPARE(pane.options.writeLinks, false);
    }

    void infoPaneDescribesTheSelectedRow() {
        Pane pane;
        QCOMPARE(pane.view->infoPane()->title(), QString());
        pane.tree()->setCurrentItem(pane.tree()->itemOfRow(row::PageRange));
        QCOMPARE(pane.view->infoPane()->title(), QString("Page Range"));
        QCOMPARE(pane.view->infoPane()->description(), QString("Output page range."));
        // Clearing the selection leaves the tree's current item as it was, so the empty title
        // below shows that the pane follows the selection and not the current item.
        pane.tree()->clearSelection();
        QCOMPARE(pane.view->infoPane()->title(), QString());
    }

    // A hand-edited Settings.ini with choices out of range shows the nearest
    // choice; numbers are shown and read back as stored (a run clamps them).
    void garbageSettingsShowSaneChoicesAndKeepNumbers() {
        test::ScratchFolder scratch;
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before load() reads it.
        std::ofstream(scratch.file("Settings.ini"))
            << "[Output General]\nPage Range=7\nStart Page=-40\nEnd Page=99999\nPage Zoom=abc\n"
               "[Output Html]\nFrame Structure=9\nBookmark Font=-2\n[Output Images]\nJpeg Quality=500\n";
        job::ConvertOptions loaded;
        job::load(loaded, scratch.file("Settings.ini"));
        Pane pane(loaded);
        OptionTree* tree = pane.tree();
        // Page Range=7 is beyond the two choices and shows the last, index 1. In the same way
        // Frame Structure=9 shows 2 and Bookmark Font=-2 shows 0, while the plain numbers -40,
        // 99999 and 500 stay as they are.
        QCOMPARE(tree->shownValue(row::PageRange).toInt(), 1);
        QCOMPARE(tree->shownValue(row::BeginPage).toInt(), -40);
        QCOMPARE(tree->shownValue(row::EndPage).toInt(), 99999);
        QCOMPARE(tree->shownValue(row::FrameStructures).toInt(), 2);
        QCOMPARE(tree->shownValue(int(job::OptionId::BookmarkFont)).toInt(), 0);
        QCOMPARE(tree->shownValue(row::JpegQuality).toInt(), 500);
        // Greying goes by the choice as shown: the stored 9 counts as no frames, which leaves the
        // output mode editable.
        QVERIFY(!tree->isReadOnly(row::OutputMode));
        // Starts from the loaded values, so the frame structure changes from the out-of-range one
        // to NoFrames only because the read-back writes the shown choice.
        job::ConvertOptions readBack = loaded;
        tree->readOptionsFromTree(readBack);
        QCOMPARE(readBack.endPage, 99999);
        QCOMPARE(readBack.page.jpegQuality, 500);
        QVERIFY(readBack.page.frameStructure == html::FrameStructure::NoFrames);
    }

    // Every option the catalogue gives a row is shown and read back as it is.
    void everyOptionRoundTripsThroughTheTree() {
        const job::ConvertOptions changed = test::changedOptions();
        Pane pane(changed);
        // Starts from default options, so an option that differs from its default and is not
        // written by its row makes the comparison below fail. An option without a row has to be
        // copied by hand, as the next line does.
        job::ConvertOptions readBack;
        readBack.bookmarkExpand = changed.bookmarkExpand;  // kept in the file, not shown
        pane.tree()->readOptionsFromTree(readBack);
        QVERIFY(readBack == changed);
        for (const ui::OptionRow& row : ui::optionRows())
            QCOMPARE(pane.tree()->itemOfRow(row.number)->text(0), row.label);
    }

    // The end page can be displayed without becoming a setting: the row shows 14, while the option
    // keeps its default of 1000 and the page range stays at choice 0, all pages.
    void showEndPageChangesOnlyTheShownValue() {
        Pane pane;
        pane.tree()->showEndPage(14);
        QCOMPARE(pane.tree()->shownValue(row::EndPage).toInt(), 14);
        QCOMPARE(pane.options.endPage, 1000);
        QCOMPARE(pane.tree()->pageRangeChoice(), 0);
    }
};

// The test class is defined in a .cpp, so its moc output has to be included here, after the class,
// for its signals and slots code to be built.
QTEST_MAIN(OptionTreeTest)
#include "OptionTreeTest.moc"
