// Runs from the window over real corpus PDFs: progress in the bars, Stop,
// closing during a run, passwords, files that cannot be converted, and the
// option tree's shown values reaching the run.
#include "FilesTestSupport.h"
#include "UiTestSupport.h"
#include "job/ConvertOptionsFile.h"
#include "platform/ProcessState.h"
#include "platform/ThreadStart.h"
#include "WindowFixture.h"
#include "ui/OptionDelegate.h"
#include "ui/OptionRows.h"
#include "ui/OptionTree.h"
#include "ui/RightView.h"
#include "ui/SummaryBox.h"
#include "ui/SummaryReader.h"

#include <QComboBox>
#include <cstdio>
#include <QInputDialog>
#include <QLineEdit>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace folivex;
using ui::Command;
namespace fs = std::filesystem;

namespace {

struct Step {
    int position;
    QString caption;
    bool operator==(const Step& other) const = default;
};

// Every change of one bar, in order.
struct BarLog {
    QList<Step> steps;
    explicit BarLog(ui::CaptionProgressBar* bar) {
        QObject::connect(bar, &ui::CaptionProgressBar::progressSet, bar, [this](int position, const QString& caption) {
            if (steps.isEmpty() || !(steps.last() == Step{position, caption})) steps << Step{position, caption};
        });
    }
};

bool exists(const test::ScratchFolder& scratch, const std::string& name) { return fs::exists(scratch.file(name)); }

// The pages of which `folder` holds a file (page file or image), in order.
QList<int> pagesWritten(const test::ScratchFolder& scratch, const std::string& folder) {
    QList<int> pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.file(folder))) {
        std::string name = entry.path().filename().string();
        int page = 0;
        if (std::sscanf(name.c_str(), "pg_%4d.", &page) == 1 && !pages.contains(page)) pages << page;
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

QList<int> pagesUpTo(int last) {
    QList<int> pages;
    for (int page = 1; page <= last; ++page) pages << page;
    return pages;
}

}  // namespace

namespace QTest {
template <>
char* toString(const Step& step) {
    return qstrdup(qPrintable(QString("%1 \"%2\"").arg(step.position).arg(step.caption)));
}
}  // namespace QTest

class WindowRunTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ProcessState> library_;

private:
    // Copies corpus PDFs into the window's folder; skips when one is missing.
    static QStringList corpus(const test::WindowFixture& window, std::initializer_list<const char*> names) {
        QStringList paths;
        for (const char* name : names) paths << test::corpusCopy(window.scratch, name);
        return paths;
    }
#define NEED_CORPUS(paths) \
    if ((paths).contains(QString())) QSKIP("the corpus PDFs are not available")

    static job::RunEnd runToEnd(test::WindowFixture& window, int timeoutMs = 120000) {
        QSignalSpy ended(window.frame.get(), &ui::MainFrame::runFinished);
        window.frame->give(Command::StartConvert);
        if (!ended.wait(timeoutMs)) return job::RunEnd::NothingToConvert;
        return ended.at(0).at(0).value<job::RunEnd>();
    }

private slots:
    void initTestCase() {
        library_ = std::make_unique<platform::ProcessState>();
        qRegisterMetaType<job::RunEnd>();
        test::useBuiltProgramFolder();
    }

    void twoPdfsShowFileAndPageProgress() {
        test::WindowFixture window;
        QStringList pdfs = corpus(window, {"pdflatex-outline.pdf", "simple4.pdf"});
        NEED_CORPUS(pdfs);
        window.addFiles(pdfs);
        BarLog current(window.form()->currentBar()), total(window.form()->totalBar());
        QCOMPARE(runToEnd(window), job::RunEnd::Finished);
        QCOMPARE(total.steps,
                 (QList<Step>{{50, "File 1 of 2, 50%"}, {100, "File 2 of 2, 100%"}, {0, "Convert finished."}}));
        QCOMPARE(current.steps, (QList<Step>{{25, "Page 1 of 4, 25%"},
                                             {50, "Page 2 of 4, 50%"},
                                             {75, "Page 3 of 4, 75%"},
                                             {100, "Page 4 of 4, 100%"},
                                             {100, "Page 1 of 1, 100%"},
                                             {0, "Convert finished."}}));
        QVERIFY(exists(window.scratch, "pdflatex-outline/pg_0004.htm"));
        QVERIFY(exists(window.scratch, "simple4/pg_0001.htm"));
        QVERIFY(!window.frame->isConverting());
        for (int button = 1; button <= 6; ++button) QVERIFY(window.form()->button(button)->isEnabled());
    }

    void stopFinishesTheCurrentPage_data() { test::addPageThreadRows(); }

    // Stop once page 3 is shown, the later pages held until then: the page
    // under way is finished, no later page is started and the next file is
    // not touched.
    void stopFinishesTheCurrentPage() {
        QFETCH(int, threads);
        test::WindowFixture window;
        QStringList pdfs = corpus(window, {"tracemonkey.pdf", "simple4.pdf"});
        NEED_CORPUS(pdfs);
        window.setPageThreads(threads);
        window.holdPagesAfter(3);
        window.addFiles(pdfs);
        connect(window.form()->currentBar(), &ui::CaptionProgressBar::progressSet, &window.context,
                [&](int, const QString& caption) {
                    if (caption.startsWith("Page 3 of")) window.frame->give(Command::StopConvert);
                });
        QCOMPARE(runToEnd(window), job::RunEnd::Stopped);
        QCOMPARE(pagesWritten(window.scratch, "tracemonkey"), pagesUpTo(3));
        QVERIFY(!exists(window.scratch, "simple4"));
        QCOMPARE(window.form()->currentBar()->caption(), QString("Convert stopped."));
        QCOMPARE(window.form()->totalBar()->caption(), QString("Convert stopped."));
    }

    void closingDuringARunStopsItFirst_data() { test::addPageThreadRows(); }

    // Closed once page 2 is shown, the later pages held until then: the
    // window stays until the run has stopped, with pages 1 and 2 written.
    void closingDuringARunStopsItFirst() {
        QFETCH(int, threads);
        test::WindowFixture window;
        QStringList pdfs = corpus(window, {"tracemonkey.pdf"});
        NEED_CORPUS(pdfs);
        window.setPageThreads(threads);
        window.holdPagesAfter(2);
        window.addFiles(pdfs);
        QSignalSpy ended(window.frame.get(), &ui::MainFrame::runFinished);
        bool closedAtOnce = true;
        connect(window.form()->currentBar(), &ui::CaptionProgressBar::progressSet, &window.context,
                [&](int, const QString& caption) {
                    if (caption.startsWith("Page 2 of")) closedAtOnce = window.frame->close();
                });
        window.frame->give(Command::StartConvert);
        QTRY_VERIFY_WITH_TIMEOUT(!window.frame->isVisible(), 60000);
        QVERIFY(!closedAtOnce);  // the window waited for the worker
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).value<job::RunEnd>(), job::RunEnd::Stopped);
        QCOMPARE(window.frame->pendingRuns(), 0);
        QCOMPARE(pagesWritten(window.scratch, "tracemonkey"), pagesUpTo(2));
    }

    // A password is asked in a masked dialog; a file that vanished or is
    // damaged is reported and the run goes on.
    void passwordsAskedAndProblemsReported() {
        test::WindowFixture window;
        QStringList pdfs = corpus(window, {"aes-128.pdf", "invalid.pdf", "simple4.pdf"});
        NEED_CORPUS(pdfs);
        QString vanished = window.makePdf("vanished.pdf", 1);
        window.addFiles({pdfs[0], vanished, pdfs[1], pdfs[2]});
        fs::remove(vanished.toStdString());
        bool masked = false;
        connect(window.frame.get(), &ui::MainFrame::runDialogOpened, &window.context, [&](QDialog* dialog) {
            auto* ask = qobject_cast<QInputDialog*>(dialog);
            if (!ask) return dialog->reject();
            masked = ask->textEchoMode() == QLineEdit::Password;
            QTimer::singleShot(0, ask, [ask] {
                ask->setTextValue("baz");
                ask->accept();
            });
        });
        QCOMPARE(runToEnd(window), job::RunEnd::Finished);
        QVERIFY(masked);
        QVERIFY(exists(window.scratch, "aes-128/pg_0001.htm"));
        QVERIFY(exists(window.scratch, "simple4/pg_0001.htm"));
        QString report = window.form()->summaryBox()->toPlainText();
        QVERIFY2(report.contains(vanished), qPrintable(report));
        QVERIFY2(report.contains(pdfs[1]), qPrintable(report));
        QVERIFY(!report.contains(pdfs[0]));
    }

    // A file that crashes the converter (here: its first worker dies by
    // SIGSEGV before the document opens) is reported, and the window goes
    // on with the next file, its list kept.
    void aFileThatStopsTheConverterIsReportedAndTheRunGoesOn() {
        test::WindowFixture window;
        QString first = window.makePdf("first.pdf", 1), second = window.makePdf("second.pdf", 2);
        std::string marker = window.scratch.file("crashed");
        std::string script = window.scratch.file("worker.sh");
        {
            std::ofstream out(script);
            out << "#!/bin/sh\nif [ ! -e '" << marker << "' ]; then touch '" << marker << "'; kill -SEGV $$; fi\n"
                << "exec '" << FOLIVEX_BINARY_DIR << "/folivex-convert' \"$@\"\n";
        }
        fs::permissions(script, fs::perms::owner_all);
        std::string before = std::getenv("FOLIVEX_CONVERTER") ? std::getenv("FOLIVEX_CONVERTER") : "";
        setenv("FOLIVEX_CONVERTER", script.c_str(), 1);
        window.addFiles({first, second});
        job::RunEnd end = runToEnd(window);
        setenv("FOLIVEX_CONVERTER", before.c_str(), 1);
        QCOMPARE(end, job::RunEnd::Finished);
        QString report = window.form()->summaryBox()->toPlainText();
        QVERIFY2(report.contains("the converter stopped on this file (signal 11"), qPrintable(report));
        QVERIFY(!exists(window.scratch, "first/pg_0001.htm"));
        QVERIFY(exists(window.scratch, "second/pg_0002.htm"));
        QCOMPARE(window.list()->rowCount(), 2);
    }

    // The summary is read on a worker: a file whose reading blocks (here a
    // named pipe with no writer yet) leaves the window's events flowing.
    void aSlowSummaryLeavesTheWindowResponsive() {
        test::WindowFixture window;
        const std::string pipe = window.scratch.file("slow.pdf");
        QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
        test::MessageBoxAnswerer answerer;
        emit window.list()->currentFileChanged(QString::fromStdString(pipe));
        // The reader waits on the pipe until it is opened for writing: a window
        // that waited with it would serve nothing at all, however long it is
        // given (a loaded machine or the sanitizers can take a while). Whatever
        // happens below, the pipe is opened at the end, so that the reader
        // finishes and the window can close.
        struct LetReaderGo {
            const std::string& pipe;
            ~LetReaderGo() {
                int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) ::close(writer);
            }
        } letReaderGo{pipe};
        bool served = false;
        QTimer::singleShot(0, &window.context, [&] { served = true; });
        QTRY_VERIFY_WITH_TIMEOUT(served, 10000);
        QVERIFY(window.frame->summaryReader()->isReading());
        QVERIFY(window.form()->summaryBox()->toPlainText().startsWith("Reading "));

        int writer = ::open(pipe.c_str(), O_WRONLY);  // lets the reader go, with nothing to read
        QVERIFY(writer >= 0);
        ::close(writer);
        QTRY_VERIFY(!window.frame->summaryReader()->isReading());
        QTRY_COMPARE(answerer.texts, QStringList({"Not a valid pdf file!"}));
        QVERIFY(window.form()->summaryBox()->toPlainText().contains("PDF Description:"));
    }

    // Where the system gives no thread, the summary is read on the window's
    // own, and a run ends at once saying why: its files are listed as not
    // converted and the window is ready for the next.
    void withNoThreadToBeHadTheWindowCarriesOn() {
        test::WindowFixture window;
        QString pdf = window.makePdf("one.pdf", 2);
        window.addFiles({pdf});
        platform::RefusedThreads refused;
        emit window.list()->currentFileChanged(pdf);
        QTRY_VERIFY(window.form()->summaryBox()->toPlainText().contains("PDF Description:"));
        QSignalSpy ended(window.frame.get(), &ui::MainFrame::runFinished);
        window.frame->give(Command::StartConvert);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).value<job::RunEnd>(), job::RunEnd::NotStarted);
        QString report = window.form()->summaryBox()->toPlainText();
        QVERIFY2(report.contains(pdf + ": not converted: no thread could be started for the run."), qPrintable(report));
        QVERIFY(!window.frame->isConverting());
        QCOMPARE(window.frame->pendingRuns(), 0);
        for (int button = 1; button <= 6; ++button) QVERIFY(window.form()->button(button)->isEnabled());
        QVERIFY(!exists(window.scratch, "one"));
    }

    // Settings.ini is saved once as the window closes; a file that cannot be
    // written is told once, and the window still closes.
    void anUnwritableSettingsFileIsToldOnce() {
        test::WindowFixture window;
        test::writeText(window.scratch.file("blocked"), "a file where the folder would go");
        const std::string path = window.scratch.file("blocked/Settings.ini");
        int saves = 0;
        window.frame->setSettingsSaver([&] {
            ++saves;
            return job::save(window.options, path);
        });
        test::MessageBoxAnswerer answerer;
        QVERIFY(window.frame->close());
        QCOMPARE(saves, 1);
        QCOMPARE(answerer.texts.size(), 1);
        QVERIFY2(answerer.texts.first().contains(QString::fromStdString(path)), qPrintable(answerer.texts.first()));
        QVERIFY(!window.frame->isVisible());
        window.frame->close();
        QCOMPARE(saves, 1);
    }

    // A wrong password brings the question back saying it was wrong.
    void aWrongPasswordIsSaidToBeWrong() {
        test::WindowFixture window;
        QStringList pdfs = corpus(window, {"aes-128.pdf"});
        NEED_CORPUS(pdfs);
        window.addFiles(pdfs);
        QStringList labels;
        connect(window.frame.get(), &ui::MainFrame::runDialogOpened, &window.context, [&](QDialog* dialog) {
            auto* ask = qobject_cast<QInputDialog*>(dialog);
            if (!ask) return dialog->reject();
            labels << ask->labelText();
            QString answer = labels.size() == 1 ? "wrong" : "baz";
            QTimer::singleShot(0, ask, [ask, answer] {
                ask->setTextValue(answer);
                ask->accept();
            });
        });
        QCOMPARE(runToEnd(window), job::RunEnd::Finished);
        QCOMPARE(labels.size(), 2);
        QVERIFY(!labels[0].contains("wrong"));
        QVERIFY2(labels[1].contains("wrong"), qPrintable(labels[1]));
        QVERIFY(exists(window.scratch, "aes-128/pg_0001.htm"));
    }

    void closingWhileThePasswordIsAskedEndsCleanly() {
        test::WindowFixture window;
        QStringList pdfs = corpus(window, {"aes-128.pdf", "simple4.pdf"});
        NEED_CORPUS(pdfs);
        window.addFiles(pdfs);
        QSignalSpy ended(window.frame.get(), &ui::MainFrame::runFinished);
        connect(window.frame.get(), &ui::MainFrame::runDialogOpened, &window.context,
                [&](QDialog*) { QTimer::singleShot(0, window.frame.get(), [&] { window.frame->close(); }); });
        window.frame->give(Command::StartConvert);
        QTRY_VERIFY_WITH_TIMEOUT(!window.frame->isVisible(), 30000);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!exists(window.scratch, "simple4"));
    }

    // Typed into User Password and never committed: F5 with the focus still
    // in the field starts a run that opens the file with it.
    void passwordTypedButNotCommittedReachesTheRun() {
        test::WindowFixture window;
        QStringList pdfs = corpus(window, {"aes-128.pdf"});
        NEED_CORPUS(pdfs);
        window.addFiles(pdfs);
        ui::OptionTree* tree = window.frame->rightView()->tree();
        tree->openEditor(ui::row::UserPassword);
        auto* field = qobject_cast<QLineEdit*>(tree->optionDelegate()->openEditor());
        QVERIFY(field);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        field->setFocus();
        QTest::keyClicks(field, "baz");
        QSignalSpy asked(window.frame.get(), &ui::MainFrame::runDialogOpened);
        QSignalSpy ended(window.frame.get(), &ui::MainFrame::runFinished);
        QTest::keyClick(field, Qt::Key_F5);
        QVERIFY(ended.wait(60000));
        QCOMPARE(asked.count(), 0);
        QVERIFY(exists(window.scratch, "aes-128/pg_0001.htm"));
        QCOMPARE(window.options.userPassword, std::string("baz"));
    }

    // Images Format set to jpg and left by clicking into the file list is
    // not committed, yet the run writes jpg images.
    void choiceLeftByClickingTheFilePaneIsUsed() {
        test::WindowFixture window;
        QStringList pdfs = corpus(window, {"simple4.pdf"});
        NEED_CORPUS(pdfs);
        window.addFiles(pdfs);
        ui::OptionTree* tree = window.frame->rightView()->tree();
        tree->openEditor(ui::row::ImagesFormat);
        auto* combo = qobject_cast<QComboBox*>(tree->optionDelegate()->openEditor());
        QVERIFY(combo);
        combo->setFocus();
        combo->setCurrentIndex(1);
        QWidget* listArea = window.list()->viewport();
        QTest::mouseClick(listArea, Qt::LeftButton, {}, QPoint(5, listArea->height() - 5));  // below the rows
        QVERIFY(listArea->hasFocus());
        QVERIFY(window.options.page.imagesFormat == html::ImagesFormat::Png);
        QVERIFY(tree->isReadOnly(ui::row::JpegQuality));  // no commit, so no rule either
        QCOMPARE(runToEnd(window), job::RunEnd::Finished);
        QVERIFY(exists(window.scratch, "simple4/pg_0001.jpg"));
        QVERIFY(!exists(window.scratch, "simple4/pg_0001.png"));
    }

    // Out-of-range and garbage values from a hand-edited Settings.ini: the
    // tree shows sane choices, keeps the numbers, and the run clamps them.
    void garbageSettingsStillRun() {
        test::ScratchFolder settings;
        std::ofstream(settings.file("Settings.ini"))
            << "[Output General]\nPage Range=7\nStart Page=-40\nEnd Page=99999\nPage Zoom=abc\nHyperlinks=5\n"
               "[Output Html]\nFrame Structure=9\nOutput Mode=-3\nLinks=garbage\n"
               "[Output Images]\nImages Format=12\nJpeg Quality=500\nJpeg Gray Scale=x\n";
        job::ConvertOptions loaded;
        job::load(loaded, settings.file("Settings.ini"));
        test::WindowFixture window(loaded);
        QStringList pdfs = corpus(window, {"pdflatex-outline.pdf"});
        NEED_CORPUS(pdfs);
        window.addFiles(pdfs);
        QCOMPARE(runToEnd(window), job::RunEnd::Finished);
        // Pages 1 to 1000 of 4, no frames, one document, gif images.
        QVERIFY(exists(window.scratch, "pdflatex-outline/index.htm"));
        QVERIFY(exists(window.scratch, "pdflatex-outline/pg_0004.gif"));
        QVERIFY(!exists(window.scratch, "pdflatex-outline/pg_0001.htm"));
        QCOMPARE(window.options.startPage, -40);  // kept as stored; the run clamps
        QCOMPARE(window.options.endPage, 99999);
    }

    void startRightAfterStop_data() { test::addPageThreadRows(); }

    // Start right after Stop: the new run begins once the old worker ended,
    // and only the new run's end returns the window to idle. Nothing here
    // races the run: whether the stopped run ends stopped or, its pages all
    // under way, finished, only the new run's end is told, and it writes
    // every page.
    void startRightAfterStop() {
        QFETCH(int, threads);
        test::WindowFixture window;
        QStringList pdfs = corpus(window, {"pdflatex-outline.pdf"});
        NEED_CORPUS(pdfs);
        window.setPageThreads(threads);
        window.addFiles(pdfs);
        QSignalSpy ended(window.frame.get(), &ui::MainFrame::runFinished);
        bool restarted = false;
        connect(window.form()->currentBar(), &ui::CaptionProgressBar::progressSet, &window.context,
                [&](int, const QString& caption) {
                    if (restarted || !caption.startsWith("Page 2 of")) return;
                    restarted = true;
                    window.frame->give(Command::StopConvert);
                    window.frame->give(Command::StartConvert);
                    QVERIFY(window.frame->isConverting());
                });
        window.frame->give(Command::StartConvert);
        QVERIFY(ended.wait(60000));
        QCOMPARE(ended.at(0).at(0).value<job::RunEnd>(), job::RunEnd::Finished);
        QTest::qWait(200);
        QCOMPARE(ended.count(), 1);
        QVERIFY(exists(window.scratch, "pdflatex-outline/pg_0004.htm"));
        QCOMPARE(window.form()->totalBar()->caption(), QString("Convert finished."));
    }
};

QTEST_MAIN(WindowRunTest)
#include "WindowRunTest.moc"
