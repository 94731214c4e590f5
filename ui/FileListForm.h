// The file pane: the list of PDF files, six picture buttons, the summary box
// and the two progress bars, laid out by fixed rules on every resize.
#pragma once

#include "ui/Commands.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;

namespace folivex::ui {

class CaptionProgressBar;
class FileListView;
class IconButton;
class SummaryBox;

class FileListForm : public QWidget {
    Q_OBJECT
public:
    explicit FileListForm(QWidget* parent = nullptr);

    FileListView* list() const { return list_; }
    SummaryBox* summaryBox() const { return summary_; }
    CaptionProgressBar* currentBar() const { return currentBar_; }
    CaptionProgressBar* totalBar() const { return totalBar_; }
    // Buttons 1 to 6 in the order of the pane: Open File, Open Directory,
    // Remove Selected, Clear All Selected, Start Convert, Stop Convert.
    IconButton* button(int number) const { return buttons_.at(number - 1); }

    // Buttons 1 to 5 are disabled while a run is in progress; 6 never is.
    void setRunButtonsEnabled(bool enabled);
    void setBothBars(int position, const QString& caption);

    QSize minimumSizeHint() const override { return {400, 300}; }

signals:
    // A button was pressed.
    void commandRequested(Command command);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createButtons();
    void layOut();

    FileListView* list_;
    SummaryBox* summary_;
    QLabel* currentLabel_;
    QLabel* totalLabel_;
    CaptionProgressBar* currentBar_;
    CaptionProgressBar* totalBar_;
    std::array<IconButton*, 6> buttons_{};
};

}  // namespace folivex::ui
