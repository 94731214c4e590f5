// The read-only rich-text box under the file list that shows the selected
// PDF's summary (and what a run could not convert). Its own context menu
// has "C&opy" and "Select &All"; Ctrl+A in it selects its text.
#pragma once

#include <QTextEdit>

namespace folivex::ui {

class SummaryBox : public QTextEdit {
    Q_OBJECT
public:
    explicit SummaryBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace folivex::ui
