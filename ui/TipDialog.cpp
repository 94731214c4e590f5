#include "ui/TipDialog.h"

#include "platform/AppFolders.h"
#include "ui/Pictures.h"
#include "ui/PlainTextMessage.h"
#include "ui/TipFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace folivex::ui {

namespace {

// The white area with the light bulb and the heading beside it.
class TipArea : public QWidget {
public:
    TipArea(QWidget* parent, int bulbSize) : QWidget(parent), bulbSize_(bulbSize) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        QRect bulb(0, 0, bulbSize_, bulbSize_);
        // The picture sits 4 pixels inside its square: a size of 60 leaves a box of 52 at (4, 4).
        QRect bulbBox = bulb.adjusted(4, 4, -4, -4);
        painter.drawPixmap(bulbBox.topLeft(), tipBulbPicture(bulbBox.width()));
        QFont heading = font();
        heading.setBold(true);
        heading.setPointSizeF(heading.pointSizeF() * 1.6);
        painter.setFont(heading);
        painter.setPen(Qt::black);
        // QRect::right() is the last column inside the rectangle, so the heading starts one
        // further: for a size of 60, right() is 59 and the heading begins at 60.
        QRect headingRect(bulb.right() + 1, bulb.top(), width() - bulb.right() - 1, bulb.height());
        painter.drawText(headingRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QStringLiteral("Did you know..."));
    }

private:
    int bulbSize_;
};

// The black frame around the tip area.
class BlackFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
        // height; shrinking it keeps the right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

TipDialog::TipDialog(TipFile& tips, QWidget* parent) : QDialog(parent), tips_(tips) {
    setWindowTitle(QStringLiteral("Tip of the Day"));
    buildControls();
    placeControls();
    tipText_->setText(tips_.tip());
    // The toggled handler is already connected, so ticking the box here writes the same value back
    // to tips_.
    showBox_->setChecked(tips_.showAtStartup());
    nextButton_->setEnabled(tips_.isOpen());
}

// Dialog units of the dialog's font: a quarter of the average letter width
// across, an eighth of the line height down.
QRect TipDialog::dialogUnits(int x, int y, int width, int height) const {
    QFontMetricsF metrics(font());
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // An average letter width of 8 and a line height of 16 make one unit 2 pixels both ways, so a
    // button of 50 by 14 units becomes 100 by 28 pixels.
    double across = metrics.horizontalAdvance(letters) / letters.size() / 4.0;
    double down = metrics.height() / 8.0;
    return QRect(qRound(x * across), qRound(y * down), qRound(width * across), qRound(height * down));
}

void TipDialog::buildControls() {
    // Must stay the first child. BlackFrame has no Q_OBJECT, so the findChild call in
    // placeControls matches any QWidget and returns the first one. Being created first also puts
    // the frame beneath the tip area, which overlaps it.
    new BlackFrame(this);
    QRect picture = dialogUnits(20, 17, 190, 111);
    QRect text = dialogUnits(28, 63, 177, 60);
    // Fits the bulb and heading between the top of the area and the text, with 4 pixels to spare:
    // at 2 pixels a unit, (63 - 17) * 2 - 4 = 88. The two rectangles must match those in
    // placeControls.
    int bulbSize = text.top() - picture.top() - 4;
    tipArea_ = new TipArea(this, bulbSize);
    tipText_ = new QLabel(tipArea_);
    tipText_->setWordWrap(true);
    tipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tipText_->setTextFormat(Qt::PlainText);
    tipText_->setAutoFillBackground(false);
    showBox_ = new QCheckBox(QStringLiteral("&Show Tips on StartUp"), this);
    nextButton_ = new QPushButton(QStringLiteral("&Next Tip"), this);
    closeButton_ = new QPushButton(QStringLiteral("&Close"), this);
    closeButton_->setDefault(true);
    connect(showBox_, &QCheckBox::toggled, this, [this](bool on) { tips_.setShowAtStartup(on); });
    connect(nextButton_, &QPushButton::clicked, this, &TipDialog::showNextTip);
    connect(closeButton_, &QPushButton::clicked, this, &TipDialog::accept);
}

void TipDialog::placeControls() {
    findChild<BlackFrame*>()->setGeometry(dialogUnits(12, 11, 207, 123));
    QRect picture = dialogUnits(20, 17, 190, 111);
    tipArea_->setGeometry(picture);
    // The label is a child of the tip area, so its place is taken relative to that corner: (28 -
    // 20, 63 - 17) is 8 units across and 46 down.
    tipText_->setGeometry(dialogUnits(28, 63, 177, 60).translated(-picture.topLeft()));
    showBox_->setGeometry(dialogUnits(13, 146, 85, 10));
    nextButton_->setGeometry(dialogUnits(109, 143, 50, 14));
    closeButton_->setGeometry(dialogUnits(168, 143, 50, 14));
    setFixedSize(dialogUnits(0, 0, 231, 164).size());
}

void TipDialog::showNextTip() {
    if (!tips_.nextTip()) showPlainTextMessage(this, QMessageBox::Warning, TipFile::troubleReadingMessage());
    // Runs after a failed read too, so the label shows whatever tip() then holds.
    tipText_->setText(tips_.tip());
}

void TipDialog::accept() {
    // Stored before the dialog closes; run picks up the outcome from storedOk_ once exec()
    // returns.
    storedOk_ = tips_.storeShowAtStartup();
    QDialog::accept();
}

// Joined without a separator, so the folder has to end with one; the settings path below relies on
// the same.
std::string TipDialog::tipsFilePath() { return platform::programFolder() + "tips.txt"; }

std::string TipDialog::settingsFilePath() { return platform::settingsFolder() + "Settings.ini"; }

void TipDialog::run(QWidget* parent, When when) {
    TipFile tips(tipsFilePath(), settingsFilePath());
    if (!tips.readOk()) showPlainTextMessage(parent, QMessageBox::Warning, TipFile::troubleReadingMessage());
    bool stored = true;
    if (when == When::Now || tips.showAtStartup()) {
        TipDialog dialog(tips, parent);
        dialog.exec();
        stored = dialog.storedOk_;
    }
    stored = tips.storePosition() && stored;
    if (!stored)
        showPlainTextMessage(
            parent, QMessageBox::Warning,
            "The tip of the day's settings could not be saved in " + QString::fromStdString(tips.settingsPath()) + ".");
}

void TipDialog::showAtStartup(QWidget* parent) { run(parent, When::Startup); }

void TipDialog::showNow(QWidget* parent) { run(parent, When::Now); }

}  // namespace folivex::ui
