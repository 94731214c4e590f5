/*
 * Builds the file pane and places its children by arithmetic instead of a Qt layout. The buttons
 * come from one table, and a click is passed on as commandRequested, so the pane itself runs no
 * command. The index of a button in buttons_ ties together the table, the enabling rule and
 * layOut.
 */
#include "ui/FileListForm.h"

#include "ui/CaptionProgressBar.h"
#include "ui/FileListView.h"
#include "ui/IconButton.h"
#include "ui/Pictures.h"
#include "ui/SummaryBox.h"

#include <QLabel>

namespace folivex::ui {

namespace {

struct ButtonRow {
    ButtonPicture picture;
    const char* toolTip;
    Command command;
};

// The order carries meaning: layOut puts entries 0 to 3 in the upper row and 4 and 5 in the lower
// one, and setRunButtonsEnabled leaves out entry 5.
const ButtonRow Buttons[6] = {
    {ButtonPicture::OpenFile, "Open File (Ctrl+O)", Command::OpenFile},
    {ButtonPicture::OpenDirectory, "Open Directory (Ctrl+D)", Command::OpenDirectory},
    {ButtonPicture::RemoveSelected, "Remove Current Selected Item (Del)", Command::RemoveSelected},
    {ButtonPicture::ClearAllSelected, "Clear All Selected (Ctrl+X)", Command::ClearAllSelected},
    {ButtonPicture::StartConvert, "Start Convert (F5)", Command::StartConvert},
    {ButtonPicture::StopConvert, "Stop Convert (Shift+F5)", Command::StopConvert},
};

constexpr const char* WaitingCaption = "Waiting for converting.";

QLabel* smallLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

}  // namespace

FileListForm::FileListForm(QWidget* parent)
    : QWidget(parent),
      list_(new FileListView(this)),
      summary_(new SummaryBox(this)),
      currentLabel_(smallLabel("Current", this)),
      totalLabel_(smallLabel("Total", this)),
      currentBar_(new CaptionProgressBar(this)),
      totalBar_(new CaptionProgressBar(this)) {
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, BandColour);
    setPalette(shade);
    list_->setObjectName("fileList");
    summary_->setObjectName("summaryBox");
    // Must come before layOut, which uses all six pointers in buttons_.
    createButtons();
    setBothBars(0, WaitingCaption);
    layOut();
}

void FileListForm::createButtons() {
    for (int i = 0; i < 6; ++i) {
        const ButtonRow& row = Buttons[i];
        auto* button = new IconButton(buttonPicture(row.picture), row.toolTip, this);
        button->setObjectName(QString("button%1").arg(i + 1));
        // The command is captured by value, so the connection does not depend on the loop's
        // variables.
        connect(button, &QAbstractButton::clicked, this,
                [this, command = row.command] { emit commandRequested(command); });
        buttons_[i] = button;
    }
}

void FileListForm::setRunButtonsEnabled(bool enabled) {
    // Stops before index 5, Stop Convert, so a run can still be stopped.
    for (int i = 0; i < 5; ++i) buttons_[i]->setEnabled(enabled);
}

void FileListForm::setBothBars(int position, const QString& caption) {
    currentBar_->setProgress(position, caption);
    totalBar_->setProgress(position, caption);
}

void FileListForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The children have no layout manager, so each resize must place them again.
    layOut();
}

// The pane's fixed layout: the list fills the upper half less the button
// row, the summary box the lower half less the progress rows.
void FileListForm::layOut() {
    const int left = 0, top = 0, right = width(), bottom = height();
    // For a height of 600, h is 256: the list ends at 256, the upper buttons take 264 to 296, the
    // summary box 304 to 552 and the lower buttons 560 to 592. The 44 is the gap of 8, the
    // button's 32 and 4 below it.
    const int h = (bottom - top) / 2 - 44;
    const int g = (bottom - top) / 2;
    const int w = right - left;
    list_->setGeometry(left, top, w, h);
    const int upperRow = top + h + 8;
    // Buttons are 32 wide with 20 between them, hence the step of 52.
    for (int i = 0; i < 4; ++i) buttons_[i]->setGeometry(left + 5 + 52 * i, upperRow, 32, 32);
    summary_->setGeometry(left, bottom - g + 4, w, g - 52);
    const int lowerRow = bottom - 40;
    buttons_[4]->setGeometry(left + 5, lowerRow, 32, 32);
    buttons_[5]->setGeometry(left + 57, lowerRow, 32, 32);
    currentLabel_->setGeometry(left + 97, lowerRow, 40, 12);
    // Both bars start at 145, right of the labels, and take the remaining width; the total bar's
    // lower edge at bottom - 8 lines up with that of the buttons.
    currentBar_->setGeometry(left + 145, lowerRow, w - 145, 12);
    totalLabel_->setGeometry(left + 97, bottom - 20, 40, 12);
    totalBar_->setGeometry(left + 145, bottom - 20, w - 145, 12);
}

}  // namespace folivex::ui
