// A progress bar (0..100) with a caption drawn centred over it: its own
// caption, or the percentage when the caption is empty.
#pragma once

#include <QProgressBar>

namespace folivex::ui {

class CaptionProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit CaptionProgressBar(QWidget* parent = nullptr);

    void setProgress(int position, const QString& caption);
    QString caption() const { return caption_; }
    QString text() const override;

signals:
    void progressSet(int position, const QString& caption);

private:
    QString caption_;
};

}  // namespace folivex::ui
