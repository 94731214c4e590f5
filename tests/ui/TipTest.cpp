// The tip of the day: the skip rules and the round through the file, the
// place kept in Settings.ini across starts, a changed file starting over,
// the start-up rule, the check box stored only on Close, and the failures.
#include "FilesTestSupport.h"
#include "platform/ProfileFile.h"
#include "platform/AppFolders.h"
#include "support/ScratchFolder.h"
#include "ui/TipDialog.h"
#include "ui/TipFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <sys/time.h>

using folivex::test::ScratchFolder;
using folivex::ui::TipDialog;
using folivex::ui::TipFile;

namespace {

// Runs the tip reader and its dialog on tips and settings files kept in a scratch folder. Most
// tests build a TipFile from the two paths held here, step through it or show it in a TipDialog,
// then read back what reached the "Tips" section. A new TipFile on the same paths plays the part
// of a new program start, with the place carried over in the settings file. The last two tests
// call the dialog's static entry points instead, which find their files through an overridden
// program folder that each test resets at its end.
struct TipFolder {
    // Must stay the first member: members are initialised in declaration order, and both paths
    // below are built from it.
    ScratchFolder scratch;
    std::string tips = scratch.file("tips.txt");
    std::string settings = scratch.file("Settings.ini");

    // Sets the modification time by hand, since two writes in one test could fall within the same
    // second and the stored stamp counts only whole seconds.
    void writeTips(const std::string& text, time_t modified) {
        folivex::test::writeText(tips, text);
        timeval times[2] = {{modified, 0}, {modified, 0}};
        utimes(tips.c_str(), times);
    }
    // The default fallback of -99 is a value no test stores, so getting it back means the key is
    // absent.
    int readInt(const char* key, int fallback = -99) const {
        return folivex::platform::readProfileInt(settings, "Tips", key, fallback);
    }
};

// Lines starting with a semicolon, a tab or a space and empty lines are passed over, which leaves
// First, Second and Third tip.
const std::string ThreeTips =
    "; a comment\nFirst tip\n\tindented, skipped\nSecond tip\n\n Third? no, space\nThird tip\n";

// The text must include the "&" that marks the shortcut key. Gives the first match, or null when
// there is none.
QPushButton* buttonNamed(QWidget& dialog, const char* text) {
    for (auto* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String(text)) return button;
    }
    return nullptr;
}

}  // namespace

class TipTest : public QObject {
    Q_OBJECT
private slots:
    void threeTipsAndCommentsGoRound();
    void everyStartMovesOnAndAChangedFileStartsOver();
    void commentOnlyFileShowsEmptyTip();
    void missingFileAndUnreadablePosition();
    void checkBoxIsStoredOnlyOnClose();
    void startupRuleShowsOnlyWhenEnabled();
    void firstStartOfAnInstalledCopyKeepsTheTipState();
};

void TipTest::threeTipsAndCommentsGoRound() {
    TipFolder folder;
    folder.writeTips(ThreeTips, 1000000000);
    TipFile tips(folder.tips, folder.settings);
    QCOMPARE(tips.tip(), QString("First tip"));
    TipDialog dialog(tips);
    auto* text = dialog.findChild<QLabel*>();
    QStringList shown;
    // The dialog opens on the first tip, so three presses show the second, the third and then the
    // first again.
    for (int press = 0; press < 3; ++press) {
        QTest::mouseClick(buttonNamed(dialog, "&Next Tip"), Qt::LeftButton);
        shown.append(text->text());
    }
    QCOMPARE(shown, QStringList({"Second tip", "Third tip", "First tip"}));
    // The day of the month is padded with a space, so 5 is written " 5". storePosition is not
    // called in this test, so the stamp must have been written without it.
    QVERIFY(QRegularExpression("^[A-Z][a-z]{2} [A-Z][a-z]{2} [ 123]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}$")
                .match(QString::fromStdString(
                    folivex::platform::readProfileString(folder.settings, "Tips", "TimeStamp", "", 128)))
                .hasMatch());
}

void TipTest::everyStartMovesOnAndAChangedFileStartsOver() {
    TipFolder folder;
    folder.writeTips(ThreeTips, 1000000000);
    // One program start: read the tip at the stored place, then store the place for the next
    // start. The tip is read after storing, so this also shows that storing does not change it.
    auto startOnce = [&] {
        TipFile tips(folder.tips, folder.settings);
        tips.storePosition();
        return tips.tip();
    };
    QCOMPARE(startOnce(), QString("First tip"));
    QCOMPARE(startOnce(), QString("Second tip"));
    // The later time gives the file a new stamp, so the stored place is dropped and reading starts
    // at the top of the new text.
    folder.writeTips("New first\nNew second\n", 1000000500);
    QCOMPARE(startOnce(), QString("New first"));
    QCOMPARE(startOnce(), QString("New second"));
}

void TipTest::commentOnlyFileShowsEmptyTip() {
    TipFolder folder;
    folder.writeTips("; only\n; comments\n\n", 1000000000);
    TipFile tips(folder.tips, folder.settings);
    QVERIFY(tips.isOpen() && tips.readOk());
    QCOMPARE(tips.tip(), QString());
    // The search must end after going round a file without tips, and must report success with an
    // empty tip.
    QVERIFY(tips.nextTip());
    QCOMPARE(tips.tip(), QString());
}

void TipTest::missingFileAndUnreadablePosition() {
    TipFolder folder;
    {
        TipFile tips(folder.tips, folder.settings);
        QVERIFY(!tips.isOpen());
        QCOMPARE(tips.tip(), QString("Tips file does not exist in the prescribed directory"));
        TipDialog dialog(tips);
        QVERIFY(!buttonNamed(dialog, "&Next Tip")->isEnabled());
        tips.storePosition();
        QCOMPARE(folder.readInt("FilePos"), -99);  // nothing stored without a file
    }
    folder.writeTips(ThreeTips, 1000000000);
    // The stamp has to match the file. Otherwise the file would count as changed, reading would
    // start over and the bad position below would never be used.
    folivex::platform::writeProfileString(folder.settings, "Tips", "TimeStamp",
                                          TipFile::modificationStamp(folder.tips));
    folivex::platform::writeProfileString(folder.settings, "Tips", "FilePos", "-7");
    TipFile tips(folder.tips, folder.settings);
    QVERIFY(!tips.readOk());
}

void TipTest::checkBoxIsStoredOnlyOnClose() {
    TipFolder folder;
    folder.writeTips(ThreeTips, 1000000000);
    // Both dialogs share this TipFile. The second opens unticked although the settings file still
    // has no TipOfDay key.
    TipFile tips(folder.tips, folder.settings);
    {
        TipDialog dialog(tips);
        dialog.show();
        auto* box = dialog.findChild<QCheckBox*>();
        QCOMPARE(box->text(), QString("&Show Tips on StartUp"));
        QVERIFY(box->isChecked());  // "TipOfDay" defaults to 1
        folivex::test::saveShot(dialog, "tip-of-the-day");
        box->click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(folder.readInt("TipOfDay"), -99);
    }
    TipDialog dialog(tips);
    dialog.show();
    QVERIFY(!dialog.findChild<QCheckBox*>()->isChecked());  // the choice held until the dialog goes
    QTest::mouseClick(buttonNamed(dialog, "&Close"), Qt::LeftButton);
    QCOMPARE(folder.readInt("TipOfDay"), 0);
}

void TipTest::startupRuleShowsOnlyWhenEnabled() {
    TipFolder folder;
    QDir().mkpath(QString::fromStdString(folder.scratch.file("images")));  // marks the program folder
    // The static calls below take no paths, so moving the program folder is what leads them to the
    // scratch files.
    folivex::platform::overrideExecutableFolder(folder.scratch.path() + "/");
    QCOMPARE(TipDialog::tipsFilePath(), folder.tips);
    folder.writeTips(ThreeTips, 1000000000);
    folivex::platform::writeProfileString(folder.settings, "Tips", "TipOfDay", "0");

    // Declared before the answerer, so that it outlives the callback counting into it.
    int dialogsShown = 0;
    folivex::test::MessageBoxAnswerer answerer;
    answerer.onDialog = [&](QDialog* dialog) {
        ++dialogsShown;
        dialog->reject();
    };
    TipDialog::showAtStartup(nullptr);  // not shown, yet the place moves on
    QCOMPARE(dialogsShown, 0);
    int afterFirst = folder.readInt("FilePos");
    // Above zero also rules out the -99 given for a missing key, so the place really was stored.
    QVERIFY(afterFirst > 0);
    TipDialog::showNow(nullptr);  // the Help command shows it whatever TipOfDay says
    QCOMPARE(dialogsShown, 1);
    // Holds because the second tip lies further into the file than the first; a wrap to the top
    // would make the position smaller.
    QVERIFY(folder.readInt("FilePos") > afterFirst);
    folivex::platform::overrideExecutableFolder("");
}

// An installed copy on its first start: the settings folder does not exist
// yet. Unticking the box and closing must hold on the next start.
void TipTest::firstStartOfAnInstalledCopyKeepsTheTipState() {
    ScratchFolder scratch;
    QDir().mkpath(QString::fromStdString(scratch.file("usr/bin")));
    QDir().mkpath(QString::fromStdString(scratch.file("usr/share/folivex/images")));
    folivex::test::writeText(scratch.file("usr/share/folivex/tips.txt"), ThreeTips);
    folivex::platform::overrideExecutableFolder(scratch.file("usr/bin"));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(scratch.file("config")));
    // The settings go to the user's configuration folder here, not beside tips.txt as in the
    // portable layout of the test above.
    QCOMPARE(TipDialog::settingsFilePath(), scratch.file("config/folivex/Settings.ini"));

    int dialogsShown = 0;
    folivex::test::MessageBoxAnswerer answerer;
    answerer.onDialog = [&](QDialog* dialog) {
        ++dialogsShown;
        // Unticked before Close is pressed, because only Close stores the box.
        dialog->findChild<QCheckBox*>()->setChecked(false);
        QTest::mouseClick(buttonNamed(*dialog, "&Close"), Qt::LeftButton);
    };
    TipDialog::showAtStartup(nullptr);
    QCOMPARE(dialogsShown, 1);
    QVERIFY(answerer.texts.isEmpty());  // nothing failed
    TipDialog::showAtStartup(nullptr);
    // A count still at 1 shows that the unticked box was saved and read back, so the missing
    // settings folder was made on the first start.
    QCOMPARE(dialogsShown, 1);

    // A settings folder that cannot be made is told, once.
    folivex::test::writeText(scratch.file("blocked"), "a file where the folder would go");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(scratch.file("blocked")));
    TipDialog::showAtStartup(nullptr);
    // The earlier choice lies in the other settings folder. With none to read here the box
    // defaults to ticked, so the dialog appears again.
    QCOMPARE(dialogsShown, 2);
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY(answerer.texts.first().contains("could not be saved"));
    qunsetenv("XDG_CONFIG_HOME");
    folivex::platform::overrideExecutableFolder("");
}

QTEST_MAIN(TipTest)
#include "TipTest.moc"
