// The file list: the three ways of adding and their rules, the duplicate
// message, the columns' texts, the check boxes, selection and removal, and
// the folder search (order, loops, unreadable folders, odd names, size).
#include "FilesTestSupport.h"
#include "platform/ThreadStart.h"
#include "support/ScratchFolder.h"
#include "ui/FileListView.h"
#include "ui/FolderScan.h"
#include "ui/LocalPath.h"

#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

using folivex::test::MessageBoxAnswerer;
using folivex::test::ScratchFolder;
using folivex::test::writeFile;
using folivex::ui::FileListView;

namespace {

QString inFolder(const ScratchFolder& folder, const char* name) {
    return QString::fromStdString(folder.path()) + u'/' + QLatin1String(name);
}

// Returns the paths in row order, so comparing with a list also checks the order and finds extra
// rows.
QStringList listed(const FileListView& list) {
    QStringList paths;
    for (int row = 0; row < list.rowCount(); ++row) paths.append(list.pathAt(row));
    return paths;
}

// The spy is made before the scan starts, and wait() runs the event loop through which the results
// arrive. False means that no scanFinished came within two minutes, or that it came before
// scanFolder returned, which wait() does not count.
bool scanAndWait(FileListView& list, const QString& folder) {
    QSignalSpy finished(&list, &FileListView::scanFinished);
    list.scanFolder(folder);
    return finished.wait(120000);
}

QTreeWidgetItem* row(FileListView& list, int index) { return list.topLevelItem(index); }

}  // namespace

class FileListTest : public QObject {
    Q_OBJECT
private slots:
    void duplicateShowsMessageAndCaseDiffersIsNew();
    void eachWayOfAddingHasItsOwnNameRule();
    void realDropEventAddsFiles();
    void sizeAndDateColumns();
    void headerCheckBoxFollowsAndTogglesRows();
    void checkCommandsAndFirstSelectedRow();
    void rightClickAddsRowOrSelectsAll();
    void leftClickAsksForSummaryAndRemovalEmptiesIt();
    void scanGoesDepthFirstAndSurvivesLoopsAndUnreadableFolders();
    void scanKeepsNamesThatAreNotUtf8();
    void duplicateDuringScanCanStopTheAdding();
    void searchProgressNeverCoversTheDuplicateQuestion();
    void stoppedWalkEndsAtOnce();
    void largeFolderArrivesInBatchesWhileWindowRuns();
    void scanWithNoThreadToBeHadRunsOnTheWindowsOwn();
};

void FileListTest::duplicateShowsMessageAndCaseDiffersIsNew() {
    ScratchFolder folder;
    // The names differ only in case, and hold markup that a message box guessing the format could
    // render instead of show.
    QString upper = inFolder(folder, "<i>A</i>.pdf"), lower = inFolder(folder, "<i>a</i>.pdf");
    writeFile(upper);
    writeFile(lower);
    FileListView list;
    // Must exist before addFiles, since a message box that nobody answers would hold the test
    // there.
    MessageBoxAnswerer answerer;
    // The second path differs only in case and is added; the third repeats the first and brings
    // the message, which must name exactly that path.
    list.addFiles({upper, lower, upper});
    QCOMPARE(listed(list), QStringList({upper, lower}));
    QCOMPARE(answerer.texts, QStringList({"File: " + upper + " have been imported!"}));
    QCOMPARE(answerer.formats, QList<Qt::TextFormat>({Qt::PlainText}));  // a name is never markup
}

// One set of names goes through all three ways. The dialog's way takes report.PDF but not
// reportpdf; the drop takes both, so it does not ask for the dot; the search asks for the dot
// again and also enters folders. The case of the ending does not matter to any of them.
void FileListTest::eachWayOfAddingHasItsOwnNameRule() {
    ScratchFolder folder;
    QString report = inFolder(folder, "report.PDF"), bare = inFolder(folder, "reportpdf"),
            text = inFolder(folder, "notes.txt"), sub = inFolder(folder, "sub.pdf");
    writeFile(report);
    writeFile(bare);
    writeFile(text);
    // A folder whose own name ends in .pdf: it must not be listed as a file, yet the search must
    // look inside it.
    QDir().mkpath(sub);
    writeFile(sub + "/inner.pdf");

    FileListView byDialog;
    byDialog.addFiles({report, bare, text});
    QCOMPARE(listed(byDialog), QStringList({report}));

    FileListView byDrop;
    byDrop.addDroppedFiles({report, bare, text, sub});  // the folder is skipped, not searched
    QCOMPARE(listed(byDrop), QStringList({report, bare}));

    FileListView byScan;
    QVERIFY(scanAndWait(byScan, QString::fromStdString(folder.path())));
    QStringList found = listed(byScan);
    // The search follows the order in which the file system lists names, which is not fixed, so
    // the result is sorted first.
    found.sort();
    QCOMPARE(found, QStringList({report, sub + "/inner.pdf"}));
}

void FileListTest::realDropEventAddsFiles() {
    ScratchFolder folder;
    QString report = inFolder(folder, "report.PDF");
    writeFile(report);
    FileListView list;
    list.resize(400, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QMimeData data;
    // A file and a folder together: the drop must be accepted for the file's sake, and the folder
    // adds no row.
    data.setUrls({QUrl::fromLocalFile(report), QUrl::fromLocalFile(QString::fromStdString(folder.path()))});
    QPoint at(50, 50);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A scroll area receives its drag events on the viewport, so the events are sent there, not to
    // the list.
    QApplication::sendEvent(list.viewport(), &enter);
    // In a real drag a refused enter event means that no drop follows, so this is checked by
    // itself.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    QCOMPARE(listed(list), QStringList({report}));
}

void FileListTest::sizeAndDateColumns() {
    ScratchFolder folder;
    QString small = inFolder(folder, "small.pdf"), big = inFolder(folder, "big.pdf"),
            gone = inFolder(folder, "gone.pdf");
    // 1536 bytes are 1.5 KB and shown as "1 KB": the size is cut, not rounded.
    writeFile(small, 1536);
    writeFile(big);
    QVERIFY(truncate(big.toLocal8Bit().constData(), 1234567890) == 0);  // sparse: no disk used
    writeFile(gone, 5000);
    FileListView list;
    list.addFiles({small, big});
    QVERIFY(QFile::remove(gone) || true);
    // The file is gone by now, yet its path is still listed, with a size of 0 KB.
    list.addFiles({gone});
    QCOMPARE(row(list, 0)->text(1), QString("small.pdf"));
    QCOMPARE(row(list, 0)->text(2), QString("1 KB"));
    // 1234567890 / 1024 is 1205632.7, cut to 1205632 and grouped by thousands.
    QCOMPARE(row(list, 1)->text(2), QString("1,205,632 KB"));
    QCOMPARE(row(list, 1)->toolTip(2), QString("1,205,632 KB"));
    QCOMPARE(row(list, 2)->text(2), QString("0 KB"));
    // Only the form is checked, time before date, because the value depends on when the test runs.
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d \\d\\d/\\d\\d/\\d{4}$").match(row(list, 0)->text(3)).hasMatch());
    // The mask drops the vertical flags, which the test leaves open.
    QCOMPARE(row(list, 0)->textAlignment(2) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
}

void FileListTest::headerCheckBoxFollowsAndTogglesRows() {
    ScratchFolder folder;
    QStringList paths{inFolder(folder, "1.pdf"), inFolder(folder, "2.pdf"), inFolder(folder, "3.pdf")};
    for (const QString& path : paths) writeFile(path);
    FileListView list;
    QVERIFY(!list.headerChecked());  // starts clear
    list.resize(500, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    folivex::test::saveShot(list, "file-list-empty");
    list.addFiles(paths);
    QVERIFY(list.headerChecked());  // new rows start ticked

    row(list, 1)->setCheckState(0, Qt::Unchecked);  // as a click on the row's box does
    // One unticked row is enough to clear the header's box.
    QVERIFY(!list.headerChecked());

    QHeaderView* header = list.header();
    // The middle of the first column's header, in the coordinates of the header's viewport, to
    // which the click is sent.
    QPoint firstSection(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
    // With one row of three unticked, the first click ticks them all rather than turning each
    // over; the second, with all ticked, clears them.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, firstSection);
    QCOMPARE(list.checkedFiles(), paths);
    QVERIFY(list.headerChecked());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, firstSection);
    QVERIFY(list.checkedFiles().isEmpty());
    QVERIFY(!list.headerChecked());
}

void FileListTest::checkCommandsAndFirstSelectedRow() {
    ScratchFolder folder;
    QStringList paths{inFolder(folder, "1.pdf"), inFolder(folder, "2.pdf"), inFolder(folder, "3.pdf")};
    for (const QString& path : paths) writeFile(path);
    FileListView list;
    list.addFiles(paths);

    list.toggleCurrent();  // nothing selected: nothing happens
    QCOMPARE(list.checkedFiles(), paths);
    // Selected from the bottom up, so that "first" can only mean the row order and not the order
    // of selecting.
    row(list, 2)->setSelected(true);
    row(list, 1)->setSelected(true);
    QCOMPARE(list.currentFile(), paths[1]);  // the first selected in row order
    // Acts on the first selected row alone: row 1 loses its tick, while row 2, also selected,
    // keeps it.
    list.toggleCurrent();
    QCOMPARE(list.checkedFiles(), QStringList({paths[0], paths[2]}));
    // Each tick is turned over, so rows 0 and 2 ticked become row 1 ticked.
    list.invertChecks();
    QCOMPARE(list.checkedFiles(), QStringList({paths[1]}));
    list.clearAll();
    QVERIFY(list.checkedFiles().isEmpty());
    list.checkAll();
    QCOMPARE(list.checkedFiles(), paths);
    QVERIFY(list.headerChecked());

    // Rows 1 and 2 are both still selected here; checking and clearing did not change the
    // selection.
    list.removeSelected();  // removes only the first selected row
    QCOMPARE(listed(list), QStringList({paths[0], paths[2]}));
    list.addFiles({paths[1]});  // no longer a duplicate once removed
    QCOMPARE(list.rowCount(), 3);
    list.removeAll();
    QCOMPARE(list.rowCount(), 0);
    // An empty list shows a clear header box, although no row is unticked.
    QVERIFY(!list.headerChecked());
}

void FileListTest::rightClickAddsRowOrSelectsAll() {
    ScratchFolder folder;
    QStringList paths{inFolder(folder, "1.pdf"), inFolder(folder, "2.pdf"), inFolder(folder, "3.pdf")};
    for (const QString& path : paths) writeFile(path);
    FileListView list;
    list.resize(500, 400);
    list.addFiles(paths);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    row(list, 0)->setSelected(true);
    QRect third = list.visualItemRect(row(list, 2));
    // A right press adds the row under the mouse to the selection, so row 0 stays selected and the
    // pressed row becomes the current one.
    QTest::mousePress(list.viewport(), Qt::RightButton, {}, third.center());
    QVERIFY(row(list, 0)->isSelected() && row(list, 2)->isSelected() && !row(list, 1)->isSelected());
    QCOMPARE(list.currentItem(), row(list, 2));
    // A point close to the bottom edge, below the three rows, where no row is hit.
    QTest::mousePress(list.viewport(), Qt::RightButton, {}, QPoint(20, list.viewport()->height() - 5));
    // Row 1 was the only one not yet selected, so it alone shows that the press selected all.
    QVERIFY(row(list, 1)->isSelected());
}

void FileListTest::leftClickAsksForSummaryAndRemovalEmptiesIt() {
    ScratchFolder folder;
    QStringList paths{inFolder(folder, "1.pdf"), inFolder(folder, "2.pdf")};
    for (const QString& path : paths) writeFile(path);
    FileListView list;
    list.resize(500, 400);
    list.addFiles(paths);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    folivex::test::saveShot(list, "file-list");
    QSignalSpy summary(&list, &FileListView::currentFileChanged);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(row(list, 1)).center());
    // The same row again: a signal sent only when the selection changes would stay away this time.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(row(list, 1)).center());
    QCOMPARE(summary.count(), 2);  // every click writes the summary anew
    QCOMPARE(summary.at(0).at(0).toString(), paths[1]);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, list.viewport()->height() - 5));
    QCOMPARE(summary.count(), 2);  // empty space, nothing selected: summary unchanged
    // Selecting from code asks for no summary; the one signal more that is counted below belongs
    // to the removal.
    row(list, 0)->setSelected(true);
    list.removeSelected();
    QCOMPARE(summary.count(), 3);
    // An empty path is how the list says that there is no file to summarise any more.
    QVERIFY(summary.at(2).at(0).toString().isEmpty());
}

void FileListTest::scanGoesDepthFirstAndSurvivesLoopsAndUnreadableFolders() {
    ScratchFolder folder;
    QString root = QString::fromStdString(folder.path());
    QDir().mkpath(root + "/a/deep");
    QDir().mkpath(root + "/locked");
    writeFile(root + "/a/deep/1.pdf");
    writeFile(root + "/a/.hidden.pdf");
    writeFile(root + "/locked/secret.pdf");
    writeFile(root + "/top.Pdf");
    // Two links that lead back up: a/deep/loop to a, and a/back to the root. A search that
    // followed them without remembering where it had been would not end, or would find files
    // twice.
    QVERIFY(symlink("..", (root + "/a/deep/loop").toLocal8Bit().constData()) == 0);
    QVERIFY(symlink(root.toLocal8Bit().constData(), (root + "/a/back").toLocal8Bit().constData()) == 0);
    chmod((root + "/locked").toLocal8Bit().constData(), 0);
    // Root reads the folder in spite of its mode, so secret.pdf is then found as well, which makes
    // four files instead of three.
    bool lockWorks = geteuid() != 0;

    FileListView list;
    MessageBoxAnswerer answerer;
    QVERIFY(scanAndWait(list, root));
    QStringList found = listed(list);
    QCOMPARE(found.size(), lockWorks ? 3 : 4);  // each file once: the loops end
    QVERIFY(found.contains(root + "/a/.hidden.pdf") && found.contains(root + "/a/deep/1.pdf") &&
            found.contains(root + "/top.Pdf"));
    // Neither the locked folder nor the links back may bring up a message, not even one about
    // duplicates.
    QVERIFY(answerer.texts.isEmpty());
    // Depth first: what lies under a/ comes together, not split by top.Pdf.
    qsizetype hidden = found.indexOf(root + "/a/.hidden.pdf"), deep = found.indexOf(root + "/a/deep/1.pdf");
    qsizetype top = found.indexOf(root + "/top.Pdf");
    // The folder may list top.Pdf before or after a/, so both are allowed; only a place between
    // the two files from a/ would break depth first.
    QVERIFY(top < qMin(hidden, deep) || top > qMax(hidden, deep));
}

void FileListTest::scanKeepsNamesThatAreNotUtf8() {
    ScratchFolder folder;
    // The bytes E9 and FF are not valid UTF-8 where they stand, so a plain conversion to QString
    // and back would lose them.
    QByteArray oddName = QByteArray::fromStdString(folder.path()) + "/caf\xe9-\xff.pdf";
    // Written through the byte string, since a QString path would already need the conversion
    // under test.
    std::ofstream(oddName.toStdString()) << "x";
    FileListView list;
    QVERIFY(scanAndWait(list, QString::fromStdString(folder.path())));
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(folivex::ui::pathToLocal(list.pathAt(0)), oddName);  // the job gets the real bytes
    QCOMPARE(folivex::ui::pathToLocal(list.checkedFiles().value(0)), oddName);
    // For display each bad byte becomes one U+FFFD, which is EF BF BD in UTF-8, while pathAt keeps
    // enough to restore the bytes.
    QCOMPARE(row(list, 0)->text(1), QString::fromUtf8("caf\xef\xbf\xbd-\xef\xbf\xbd.pdf"));
    QCOMPARE(row(list, 0)->text(2), QString("0 KB"));
    // A name that is valid UTF-8 comes through as ordinary text, with no special marking.
    QCOMPARE(folivex::ui::pathFromLocal("n\xc3\xa9.pdf"), QString::fromUtf8("n\xc3\xa9.pdf"));
}

void FileListTest::duplicateDuringScanCanStopTheAdding() {
    ScratchFolder folder;
    QString root = QString::fromStdString(folder.path());
    for (int i = 0; i < 5; ++i) writeFile(root + QString("/%1.pdf").arg(i));
    FileListView list;
    QVERIFY(scanAndWait(list, root));
    QStringList first = listed(list);
    // Leaves four of the five files in the list, so the next search meets four duplicates and one
    // new file.
    list.topLevelItem(2)->setSelected(true);
    list.removeSelected();  // one file is new to the list again
    {
        // The block ends this answerer before the one that cancels is made, so that only one is
        // there to answer at a time.
        MessageBoxAnswerer goOn;
        QVERIFY(scanAndWait(list, root));
        QCOMPARE(goOn.texts.size(), 4);  // once per duplicate, the search went on
        QCOMPARE(list.rowCount(), 5);
    }
    // Cancel at the first duplicate ends the adding, so one message is expected where there would
    // be five. It names the first file of the first search, which holds because the unchanged
    // folder is listed in the same order again.
    MessageBoxAnswerer stop({QMessageBox::Cancel});
    QVERIFY(scanAndWait(list, root));
    QCOMPARE(stop.texts, QStringList({"File: " + first[0] + " have been imported!"}));
    QCOMPARE(list.rowCount(), 5);
}

// The duplicate question stays on top however long it is open: the
// search's progress waits, and OK lets the search add the other files.
void FileListTest::searchProgressNeverCoversTheDuplicateQuestion() {
    ScratchFolder folder;
    QString root = QString::fromStdString(folder.path());
    for (int i = 0; i < 3; ++i) writeFile(root + QString("/%1.pdf").arg(i));
    FileListView list;
    list.show();
    list.addFiles({root + "/1.pdf"});
    QSignalSpy finished(&list, &FileListView::scanFinished);
    int questions = 0;
    QTimer answer;
    // The question runs its own event loop inside the scan, so the answer has to come from a
    // timer, which goes on firing there.
    connect(&answer, &QTimer::timeout, &list, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal window yet, or one that is not a message box: try again at the next tick.
        if (!box) return;
        ++questions;
        QTest::qWait(1000);  // longer than the search waits before showing its progress
        QCOMPARE(QApplication::activeModalWidget(), box);
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(20);
    list.scanFolder(root);
    QVERIFY(finished.wait(20000));
    // Only 1.pdf was listed beforehand, so there is one question; files 0 and 2 then make up the
    // three rows.
    QCOMPARE(questions, 1);
    QCOMPARE(list.rowCount(), 3);
}

// Calls the walk directly, without a list. The callback sets the flag at the first file, and none
// of the other 49 may be reported after that, so the walk has to look at the flag between files.
void FileListTest::stoppedWalkEndsAtOnce() {
    ScratchFolder folder;
    QString root = QString::fromStdString(folder.path());
    for (int i = 0; i < 50; ++i) writeFile(root + QString("/%1.pdf").arg(i));
    std::atomic<bool> stop{false};
    int found = 0;
    folivex::ui::walkForPdfFiles(root.toLocal8Bit(), stop, [&](const QByteArray&) {
        ++found;
        stop = true;
    });
    QCOMPARE(found, 1);
}

void FileListTest::largeFolderArrivesInBatchesWhileWindowRuns() {
    ScratchFolder folder;
    QString root = QString::fromStdString(folder.path());
    constexpr int fileCount = 20000;
    for (int i = 0; i < fileCount; ++i) writeFile(root + QString("/f%1.pdf").arg(i));
    FileListView list;
    list.resize(500, 400);
    list.show();
    // Counts how often the rows changed: a search that added everything at its end would give a
    // single signal.
    QSignalSpy batches(&list, &FileListView::rowsChanged);
    int timerTicks = 0;
    // Ticks only while the event loop is free to run, so it stands for a window that still answers
    // its user.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++timerTicks; });
    ticker.start(5);
    QVERIFY(scanAndWait(list, root));
    QCOMPARE(list.rowCount(), fileCount);
    QVERIFY(batches.count() > 1);  // rows arrived while the search ran
    QVERIFY(timerTicks > 0);       // and the event loop kept running
}

void FileListTest::scanWithNoThreadToBeHadRunsOnTheWindowsOwn() {
    ScratchFolder folder;
    QString root = QString::fromStdString(folder.path());
    QDir().mkpath(root + "/a");
    writeFile(root + "/a/1.pdf");
    writeFile(root + "/2.pdf");
    // Made before the list and alive until the test ends, so it is in force for the whole search.
    folivex::platform::RefusedThreads refused;
    FileListView list;
    // The search must still announce its end through the event loop: a scanFinished sent from
    // within scanFolder would come too early for wait() and fail here.
    QVERIFY(scanAndWait(list, root));
    QCOMPARE(list.rowCount(), 2);
    QVERIFY(!list.isScanning());
}

QTEST_MAIN(FileListTest)
#include "FileListTest.moc"
