// The main window's side of a conversion run: Start and Stop, and the
// Reporter calls that the run's worker makes into the window.
#include "ui/CaptionProgressBar.h"
#include "ui/FileListForm.h"
#include "ui/FileListView.h"
#include "ui/MainFrame.h"
#include "ui/SummaryBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace folivex::ui {

namespace {

constexpr const char* Caption = "Folivex";

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void MainFrame::startConvert() {
    if (converting_) return;
    converting_ = true;
    problemsNoted_ = false;
    lastPasswordAsked_.clear();
    form_->setRunButtonsEnabled(false);
    std::vector<std::string> files;
    for (const QString& path : form_->list()->checkedFiles()) files.push_back(path.toStdString());
    ++pendingRuns_;
    updateCommandStates();
    // A stopped run still finishing its page ends before this one begins.
    job_->start(std::move(files));
}

void MainFrame::stopConvert() {
    form_->setRunButtonsEnabled(true);
    converting_ = false;
    form_->currentBar()->setProgress(0, "Convert stopped.");
    form_->totalBar()->setProgress(0, "Convert stopped.");
    job_->stop();
    endRunDialogs();
    updateCommandStates();
}

// A run's question still open is answered "no": the worker carries on to
// its next check, sees the stop and ends.
void MainFrame::endRunDialogs() {
    if (runDialog_) runDialog_->reject();
}

void MainFrame::onWindowThread(const std::function<void()>& work) {
    if (QThread::currentThread() == thread()) work();
    else QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
}

// Reports go into the window's queue in the order made; the worker does not
// wait for them.
void MainFrame::postToWindow(std::function<void()> work) {
    if (QThread::currentThread() == thread()) work();
    else QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

// What a run could not do is listed in the summary box under one heading.
void MainFrame::noteProblem(const QString& file, const QString& text) {
    SummaryBox* box = form_->summaryBox();
    box->moveCursor(QTextCursor::End);
    if (!problemsNoted_) {
        if (!box->document()->isEmpty()) box->insertHtml("<br>");
        box->insertHtml("<b>Conversion problems:</b><br>");
        problemsNoted_ = true;
    }
    box->insertHtml(
        QString("<span style=\"color:#b00000\">%1: %2</span><br>").arg(file.toHtmlEscaped(), text.toHtmlEscaped()));
    box->ensureCursorVisible();
}

void MainFrame::showMessage(const std::string& text) {
    onWindowThread([this, &text] {
        QMessageBox box(QMessageBox::Warning, Caption, fromUtf8(text), QMessageBox::Ok, this);
        runDialog_ = &box;
        emit runDialogOpened(&box);
        box.exec();
        runDialog_ = nullptr;
    });
}

void MainFrame::progress(job::ProgressBar bar, job::ProgressStep step, int position, const std::string& caption) {
    postToWindow([this, bar, step, position, caption] {
        // A stopped run finishing its last page leaves the bars as Stop set them.
        bool ending = step == job::ProgressStep::Finished || step == job::ProgressStep::Stopped;
        if (!converting_ && !ending) return;
        CaptionProgressBar* target = bar == job::ProgressBar::Total ? form_->totalBar() : form_->currentBar();
        target->setProgress(position, fromUtf8(caption));
    });
}

void MainFrame::fileSkipped(const std::string& pdfPath, const std::string& reason) {
    postToWindow([this, pdfPath, reason] {
        QString why = fromUtf8(reason);
        if (!why.startsWith("not converted")) why = "not converted: " + why;
        noteProblem(fromUtf8(pdfPath), why + ".");
    });
}

void MainFrame::pageSkipped(const std::string& pdfPath, int page, const std::string& reason) {
    postToWindow([this, pdfPath, page, reason] {
        noteProblem(fromUtf8(pdfPath), QString("page %1 was left out: %2.").arg(page).arg(fromUtf8(reason)));
    });
}

void MainFrame::pageDamaged(const std::string& pdfPath, int page, int operations) {
    postToWindow([this, pdfPath, page, operations] {
        noteProblem(fromUtf8(pdfPath),
                    QString("page %1 is damaged; %2 drawing operations were left out.").arg(page).arg(operations));
    });
}

std::optional<std::string> MainFrame::askPassword(const std::string& pdfPath) {
    std::optional<std::string> answer;
    onWindowThread([this, &pdfPath, &answer] {
        if (!converting_) return;  // stopped: no more questions for this run
        QInputDialog dialog(this);
        dialog.setWindowTitle(Caption);
        // The run asks again for the same file only when the last answer was wrong.
        bool again = lastPasswordAsked_ == pdfPath;
        lastPasswordAsked_ = pdfPath;
        dialog.setLabelText(again ? QString("The password for '%1' is wrong. Please try again:").arg(fromUtf8(pdfPath))
                                  : QString("The file '%1' needs a password:").arg(fromUtf8(pdfPath)));
        dialog.setTextEchoMode(QLineEdit::Password);
        dialog.setInputMode(QInputDialog::TextInput);
        runDialog_ = &dialog;
        emit runDialogOpened(&dialog);
        if (dialog.exec() == QDialog::Accepted) answer = dialog.textValue().toStdString();
        runDialog_ = nullptr;
    });
    return answer;
}

void MainFrame::openResult(const std::string& path, job::ResultKind) {
    postToWindow([path] { QDesktopServices::openUrl(QUrl::fromLocalFile(fromUtf8(path))); });
}

void MainFrame::runEnded(job::RunEnd how) {
    postToWindow([this, how] {
        if (--pendingRuns_ > 0) return;  // a newer run is waiting for this one
        converting_ = false;
        form_->setRunButtonsEnabled(true);
        updateCommandStates();
        emit runFinished(how);
        if (closeWhenIdle_) QTimer::singleShot(0, this, &QWidget::close);
    });
}

}  // namespace folivex::ui
