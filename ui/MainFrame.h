// The main window: the menu bar, the file pane on the left and the option
// pane on the right, the command set with its enable rules and keys, and
// the conversion run, whose Reporter the window is.
#pragma once

#include "job/ConversionJob.h"
#include "job/ConvertOptions.h"
#include "job/Reporter.h"
#include "platform/Result.h"
#include "ui/Commands.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>

class QAction;
class QDialog;
class QShortcut;
class QSplitter;

namespace folivex::ui {

class FileListForm;
class FileListView;
class RightView;
class SummaryReader;
struct PdfSummary;

class MainFrame : public QMainWindow, public job::Reporter {
    Q_OBJECT
public:
    // `options` belongs to the caller, which loads and saves it.
    explicit MainFrame(job::ConvertOptions& options, QWidget* parent = nullptr);
    ~MainFrame() override;

    FileListForm* fileListForm() const { return form_; }
    SummaryReader* summaryReader() const { return summaryReader_; }
    RightView* rightView() const { return rightView_; }
    QSplitter* splitter() const { return splitter_; }
    QAction* action(Command command) const { return actions_.at(command); }
    bool isConverting() const { return converting_; }
    // Runs started and not yet ended (a stopped run may still finish its page).
    int pendingRuns() const { return pendingRuns_; }
    // The window's conversion job, for tests to set its page threads and
    // its page start gate; the window itself leaves both as they are.
    job::ConversionJob& jobForTests() const { return *job_; }

    // Gives a command as its menu item would.
    void give(Command command);
    // Adds PDF files as Open File would (other files are left out).
    void addPdfFiles(const QStringList& paths);
    // A second start asked this window to come forward (with its files).
    void activateFromOtherInstance(const QStringList& paths);
    // Centres the window on its screen, large enough for the whole option
    // tree where the screen allows.
    void placeOnScreen();
    // How the options are saved when the window closes.
    void setSettingsSaver(std::function<platform::Status()> save) { saveSettings_ = std::move(save); }

    // job::Reporter, called from the run's worker. The reports are queued
    // for the window; the two questions (showMessage, askPassword) return
    // once answered.
    void showMessage(const std::string& text) override;
    void progress(job::ProgressBar bar, job::ProgressStep step, int position, const std::string& caption) override;
    void fileSkipped(const std::string& pdfPath, const std::string& reason) override;
    void pageSkipped(const std::string& pdfPath, int page, const std::string& reason) override;
    void pageDamaged(const std::string& pdfPath, int page, int operations) override;
    std::optional<std::string> askPassword(const std::string& pdfPath) override;
    void openResult(const std::string& path, job::ResultKind kind) override;
    void runEnded(job::RunEnd how) override;

signals:
    void commandGiven(Command command);
    void runFinished(job::RunEnd how);
    // A dialog of the run (message or password) has opened.
    void runDialogOpened(QDialog* dialog);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createPaneKeys();
    void createPanes();
    void fitMinimumSize();
    void updateCommandStates();
    void showPopupMenu(const QPoint& globalPos);
    void startConvert();
    void stopConvert();
    void endRunDialogs();
    void openManual();
    void showAbout();
    void showSummary(const QString& pdfPath);
    void applySummary(const PdfSummary& summary);
    void noteProblem(const QString& file, const QString& text);
    void saveSettings();
    // Runs `work` on the window's thread and returns when it is done: for
    // the questions, which the worker waits on.
    void onWindowThread(const std::function<void()>& work);
    // Runs `work` on the window's thread later, in the order posted.
    void postToWindow(std::function<void()> work);

    job::ConvertOptions& options_;
    FileListForm* form_ = nullptr;
    RightView* rightView_ = nullptr;
    SummaryReader* summaryReader_ = nullptr;
    QSplitter* splitter_ = nullptr;
    std::map<Command, QAction*> actions_;
    std::vector<QShortcut*> paneKeys_;
    std::unique_ptr<job::ConversionJob> job_;
    bool converting_ = false;
    int pendingRuns_ = 0;
    bool closeWhenIdle_ = false;
    bool problemsNoted_ = false;     // this run's problems have their heading
    std::string lastPasswordAsked_;  // the file this run last asked a password for
    QPointer<QDialog> runDialog_;
    std::function<platform::Status()> saveSettings_;
    bool settingsSaved_ = false;
};

}  // namespace folivex::ui

Q_DECLARE_METATYPE(folivex::job::RunEnd)
