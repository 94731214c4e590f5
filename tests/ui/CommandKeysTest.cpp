// The command set: which commands the menus and keys may give in Idle and
// while converting, the buttons' own rule, and the file pane's key rules.
#include "UiTestSupport.h"
#include "WindowFixture.h"
#include "platform/ProcessState.h"
#include "ui/AboutBox.h"
#include "ui/IconButton.h"
#include "ui/OptionDelegate.h"
#include "ui/OptionRows.h"
#include "ui/OptionTree.h"
#include "ui/RightView.h"
#include "ui/SummaryBox.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>

using namespace folivex;
using ui::Command;
using Expectation = QMap<int, bool>;
// Lets the map be stored in a QVariant, as a column of the test table needs.
Q_DECLARE_METATYPE(Expectation)

namespace {

// Every command of the table with the given state, others as `otherwise`.
Expectation expect(std::initializer_list<Command> enabled, std::initializer_list<Command> all) {
    Expectation result;
    // All commands are set to false first and the enabled ones then overwrite that, so the two
    // loops cannot change places.
    for (Command c : all) result[int(c)] = false;
    for (Command c : enabled) result[int(c)] = true;
    return result;
}

// enableRules looks only at the commands listed here; a new command must be added to be checked in
// any state.
const std::initializer_list<Command> AllCommands = {Command::OpenFile,
                                                    Command::OpenDirectory,
                                                    Command::Exit,
                                                    Command::OpenFileDirectory,
                                                    Command::OpenWithAssociatedApp,
                                                    Command::RemoveSelected,
                                                    Command::RemoveAll,
                                                    Command::SelectCurrentItem,
                                                    Command::SelectAllItems,
                                                    Command::ClearAllSelected,
                                                    Command::InvertSelect,
                                                    Command::StartConvert,
                                                    Command::StopConvert,
                                                    Command::Manual,
                                                    Command::ShowTipOfTheDay,
                                                    Command::About};

// Takes the first argument of each recorded commandGiven signal, in the order given, so that a
// test compares the whole sequence and notices an extra command.
QList<Command> given(const QSignalSpy& spy) {
    QList<Command> commands;
    for (const QList<QVariant>& call : spy) commands << call.at(0).value<Command>();
    return commands;
}

}  // namespace

class CommandKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ProcessState> library_;

private slots:
    void initTestCase() {
        library_ = std::make_unique<platform::ProcessState>();
        // The signal spies keep each argument in a QVariant, which needs the type to be known to
        // the meta-object system.
        qRegisterMetaType<Command>();
        test::useBuiltProgramFolder();
    }

    // Each row names the state to set up and the commands enabled in it; expect() turns the rest
    // of AllCommands to false, so a command wrongly enabled fails as well as one wrongly disabled.
    void enableRules_data() {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("converting");
        QTest::addColumn<int>("threads");  // the run's page threads
        QTest::addColumn<Expectation>("expected");
        using C = Command;
        QTest::newRow("idle, empty list")
            << false << false << 0
            << expect({C::OpenFile, C::OpenDirectory, C::Exit, C::Manual, C::ShowTipOfTheDay, C::About}, AllCommands);
        // With rows in the list every command is enabled in Idle, StopConvert too, although
        // nothing runs.
        QTest::newRow("idle, rows") << true << false << 0 << expect(AllCommands, AllCommands);
        // The rules must not depend on how many threads convert pages, so the converting case is
        // repeated for each count.
        for (int threads : test::PageThreadCounts)
            QTest::addRow("converting, page threads %d", threads)
                << true << true << threads
                << expect({C::Exit, C::OpenFileDirectory, C::OpenWithAssociatedApp, C::StopConvert, C::Manual,
                           C::ShowTipOfTheDay, C::About},
                          AllCommands);
    }

    // The converting case is checked once page 1 is shown, the later pages
    // held until the run is stopped: the run is surely in progress, and
    // Stop finds pages still to be started, so the run ends stopped.
    void enableRules() {
        QFETCH(bool, rows);
        QFETCH(bool, converting);
        QFETCH(int, threads);
        QFETCH(Expectation, expected);
        test::WindowFixture window;
        if (rows) window.addFiles({window.makePdf("pages.pdf", 3)});
        window.setPageThreads(threads);
        window.holdPagesAfter(1);
        // Made before the run starts, so the test's own StartConvert is the first command it
        // records.
        QSignalSpy commands(window.frame.get(), &ui::MainFrame::commandGiven);
        bool checked = false;
        auto check = [&] {
            // The progress signal may come more than once in a run, but the checks hold only for
            // the first time. The flag is set before them because the key clicks below could lead
            // back here.
            if (checked) return;
            checked = true;
            // A failing check returns from this lambda only; the test function goes on, with the
            // failure recorded.
            for (auto [id, enabled] : expected.asKeyValueRange())
                QVERIFY2(window.frame->action(Command(id))->isEnabled() == enabled,
                         qPrintable(window.frame->action(Command(id))->text()));
            // In Idle all six buttons are enabled; during a run only button 6 is.
            for (int button = 1; button <= 6; ++button)
                QCOMPARE(window.form()->button(button)->isEnabled(), !converting || button == 6);
            if (!converting) return;
            // Keys give no commands during a run, even enabled ones, but
            // Stop's key stops it.
            window.list()->setFocus();
            QTest::keyClick(window.list(), Qt::Key_E, Qt::ControlModifier);
            // Ctrl+E added nothing: the only command so far is the one the test gave itself.
            QCOMPARE(given(commands), QList<Command>{Command::StartConvert});
            QTest::keyClick(window.list(), Qt::Key_F5, Qt::ShiftModifier);
            QCOMPARE(given(commands), (QList<Command>{Command::StartConvert, Command::StopConvert}));
            // The window counts as idle as soon as the key click returns, before the test has seen
            // runFinished.
            QVERIFY(!window.frame->isConverting());
        };
        if (!converting) {
            check();
            return;
        }
        // Runs the checks from inside the progress signal, which puts them in the middle of the
        // run.
        connect(window.form()->currentBar(), &ui::CaptionProgressBar::progressSet, this, check);
        QSignalSpy ended(window.frame.get(), &ui::MainFrame::runFinished);
        window.frame->give(Command::StartConvert);
        // wait() spins the event loop that the run needs, and counts only signals that come after
        // it is called; a run that ended inside give() would time out here.
        QVERIFY(ended.wait(20000));
        // Without this, a run that ended before showing any progress would pass with nothing
        // checked.
        QVERIFY(checked);
        QCOMPARE(ended.first().first().value<job::RunEnd>(), job::RunEnd::Stopped);
    }

    void startWithNothingTickedReturnsToIdle() {
        test::WindowFixture window;
        window.addFiles({window.makePdf("one.pdf", 1)});
        // Added files start ticked, so the ticks must be cleared to leave the run nothing to
        // convert.
        window.list()->clearAll();
        QSignalSpy ended(window.frame.get(), &ui::MainFrame::runFinished);
        window.frame->give(Command::StartConvert);
        QVERIFY(ended.wait(5000));
        QCOMPARE(ended.at(0).at(0).value<job::RunEnd>(), job::RunEnd::NothingToConvert);
        QVERIFY(!window.frame->isConverting());
        // Button 5 is one of those disabled during a run, so its being enabled shows that the
        // whole window went back to Idle.
        QVERIFY(window.form()->button(5)->isEnabled());
        QCOMPARE(window.form()->totalBar()->caption(), QString("Waiting for converting."));
    }

    // No run is needed for the message: both bars change within the call itself, so no signal is
    // waited for.
    void stopWhileIdleSaysStopped() {
        test::WindowFixture window;
        window.addFiles({window.makePdf("one.pdf", 1)});
        window.frame->give(Command::StopConvert);
        QCOMPARE(window.form()->currentBar()->caption(), QString("Convert stopped."));
        QCOMPARE(window.form()->totalBar()->caption(), QString("Convert stopped."));
    }

    // Ctrl+O in the list opens the file dialog; O alone does nothing, also
    // after Ctrl was pressed and released on its own.
    void ctrlLetterOnlyWithCtrlDown() {
        test::WindowFixture window;
        window.addFiles({window.makePdf("one.pdf", 1)});
        window.list()->setFocus();
        QSignalSpy commands(window.frame.get(), &ui::MainFrame::commandGiven);
        {
            // Must exist before the key click, which returns only once the modal dialog is closed.
            test::ModalRejecter rejecter;
            QTest::keyClick(window.list(), Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(rejecter.rejected(), 1);  // the dialog was open until rejected
        }
        QCOMPARE(given(commands), QList<Command>{Command::OpenFile});
        QTest::keyPress(window.list(), Qt::Key_Control);
        QTest::keyRelease(window.list(), Qt::Key_Control);
        QTest::keyClick(window.list(), Qt::Key_O);
        // Still the one command from Ctrl+O: neither Ctrl on its own nor the plain O gave another.
        QCOMPARE(commands.count(), 1);
    }

    // The command must be given once and also carried out: the spy shows the first, the total
    // bar's caption the second.
    void shiftF5InTheListStops() {
        test::WindowFixture window;
        window.addFiles({window.makePdf("one.pdf", 1)});
        window.list()->setFocus();
        QSignalSpy commands(window.frame.get(), &ui::MainFrame::commandGiven);
        QTest::keyClick(window.list(), Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(given(commands), QList<Command>{Command::StopConvert});
        QCOMPARE(window.form()->totalBar()->caption(), QString("Convert stopped."));
    }

    // F1 gives Manual, as the menu says; Enter closes the About box.
    void f1AndTheAboutBox() {
        test::WindowFixture window;
        QVERIFY(window.frame->action(Command::Manual)->shortcut() == QKeySequence(Qt::Key_F1));
        ui::AboutBox box(window.frame.get());
        // Shown with show() rather than exec(), which would block here and leave no chance to send
        // the key.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QVERIFY(!box.isVisible());
    }

    void ctrlAInTheSummaryBoxSelectsItsText() {
        test::WindowFixture window;
        window.addFiles({window.makePdf("one.pdf", 1), window.makePdf("two.pdf", 1)});
        // With no file ticked, a Ctrl+A that reached the list by mistake would show as ticks in
        // it.
        window.list()->clearAll();
        ui::SummaryBox* box = window.form()->summaryBox();
        box->setPlainText("Summary:\nFile Size: 1 KB");
        box->setFocus();
        QSignalSpy commands(window.frame.get(), &ui::MainFrame::commandGiven);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // Lengths are compared because selectedText() separates lines with U+2029 where
        // toPlainText() has a newline. Both count one character, so the text above gives 24 either
        // way.
        QCOMPARE(box->textCursor().selectedText().size(), box->toPlainText().size());
        QCOMPARE(commands.count(), 0);
        QVERIFY(window.list()->checkedFiles().isEmpty());

        // The counterpart: the same key with the focus in the list gives the command and ticks
        // both files.
        window.list()->setFocus();
        QTest::keyClick(window.list(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(given(commands), QList<Command>{Command::SelectAllItems});
        QCOMPARE(window.list()->checkedFiles().size(), 2);
    }

    // Space and Delete act on the list only while the focus is in the file
    // pane; in a text field of the option tree they are typed.
    void plainKeysStayInTheFilePane() {
        test::WindowFixture window;
        window.addFiles({window.makePdf("one.pdf", 1), window.makePdf("two.pdf", 1)});
        ui::FileListView* list = window.list();
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Space);
        // Both files start ticked, so Space unticks the first and leaves one.
        QCOMPARE(list->checkedFiles().size(), 1);

        ui::OptionTree* tree = window.frame->rightView()->tree();
        tree->openEditor(ui::row::Keywords);
        auto* field = qobject_cast<QLineEdit*>(tree->optionDelegate()->openEditor());
        // The steps below use the field, so the test ends here if the row's editor is not a line
        // edit.
        QVERIFY(field);
        field->setFocus();
        QTest::keyClicks(field, "a b");
        // The cursor stands at the end of the text, so Delete has nothing to remove in the field;
        // passed on to the list, it would take a row away.
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QString("a b"));
        QCOMPARE(list->rowCount(), 2);
        // The space typed in the field did not tick the first row again.
        QCOMPARE(list->checkedFiles().size(), 1);

        list->setFocus();
        // Picks the row anew, so that Delete surely has one to act on now that the focus is back
        // in the list.
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->rowCount(), 1);
    }
};

// Makes the QApplication that widgets need and runs the slots. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(CommandKeysTest)
#include "CommandKeysTest.moc"
