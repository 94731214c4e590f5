// The colour rows' pop-up: "Automatic" (the row's own colour), 40 named
// colours in 8 columns and 5 rows, and "More Colors..." for the full colour
// dialog. Choosing closes it with the colour; Esc or a click outside closes
// it without one.
#pragma once

#include <QColor>
#include <QFrame>

class QAbstractButton;

namespace folivex::ui {

struct NamedColour {
    const char* name;
    QColor colour;
};
// The palette, row by row.
const std::vector<NamedColour>& colourPalette();

class ColourPopup : public QFrame {
    Q_OBJECT
public:
    ColourPopup(const QColor& current, const QColor& automatic, QWidget* parent = nullptr);

    // The box or cell marked as holding the current colour, or nullptr.
    QAbstractButton* markedButton() const { return marked_; }

signals:
    void colourChosen(const QColor& colour);
    // "More Colors..." was pressed; the pop-up has closed.
    void moreColoursRequested();

private:
    QAbstractButton* addChoice(QAbstractButton* button, const QColor& colour);

    QColor current_;
    QAbstractButton* marked_ = nullptr;
};

}  // namespace folivex::ui
