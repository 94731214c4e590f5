// Helpers of the file list, summary, folder chooser and tip tests: answer
// the modal windows a test provokes, make files, and save what a widget
// looks like when FOLIVEX_SHOTS_DIR names a folder.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <functional>
#include <string>

namespace folivex::test {

// While alive, answers every modal message box: records its text and
// presses the next answer of the queue (or the last one given).
class MessageBoxAnswerer : public QObject {
public:
    explicit MessageBoxAnswerer(QList<QMessageBox::StandardButton> answers = {QMessageBox::Ok})
        : answers_(std::move(answers)) {
        connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswerer::answerOpenBox);
        timer_.start(10);
    }

    QStringList texts;
    QList<Qt::TextFormat> formats;
    // Called for a modal window that is not a message box (a dialog a test
    // wants to drive); by default such windows are left alone.
    std::function<void(QDialog*)> onDialog = [](QDialog*) {};

private:
    void answerOpenBox() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts.append(box->text());
            formats.append(box->textFormat());
            QMessageBox::StandardButton answer = answers_.size() > 1 ? answers_.takeFirst() : answers_.value(0);
            QAbstractButton* button = box->button(answer);
            if (button == nullptr) button = box->escapeButton();
            if (button == nullptr) button = box->defaultButton();
            if (button) button->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            onDialog(dialog);
        }
    }

    QList<QMessageBox::StandardButton> answers_;
    QTimer timer_;
};

inline void writeFile(const QString& path, qint64 size = 0) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    if (size > 0) out << std::string(size_t(size), 'x');
}

inline void saveShot(QWidget& widget, const QString& name) {
    QByteArray folder = qgetenv("FOLIVEX_SHOTS_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    widget.grab().save(QString::fromLocal8Bit(folder) + u'/' + name + QStringLiteral(".png"));
}

inline QString corpusFile(const char* name) { return QStringLiteral(FOLIVEX_CORPUS_DIR "/") + QLatin1String(name); }

}  // namespace folivex::test
