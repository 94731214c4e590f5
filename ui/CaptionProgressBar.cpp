/*
 * Drives a 0 to 100 bar whose centred text comes from the text() override, which QProgressBar asks
 * for when it paints.
 */
#include "ui/CaptionProgressBar.h"

namespace folivex::ui {

CaptionProgressBar::CaptionProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    // The style draws the text over the bar, whatever the platform's habit.
    setStyleSheet("QProgressBar { border: 1px solid #7a9cc0; background: white; font-size: 9px; }"
                  "QProgressBar::chunk { background: #7fc3ff; }");
}

void CaptionProgressBar::setProgress(int position, const QString& caption) {
    caption_ = caption;
    setValue(qBound(0, position, 100));
    // setValue repaints nothing when the number is unchanged, so a new caption alone needs this
    // update.
    update();
    // Listeners get the clamped value: a position of 130 is reported as 100.
    emit progressSet(value(), caption_);
}

QString CaptionProgressBar::text() const { return caption_.isEmpty() ? QString("%1%").arg(value()) : caption_; }

}  // namespace folivex::ui
