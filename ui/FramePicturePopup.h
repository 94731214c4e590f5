// Row 17's pop-up: the three frame-structure pictures, their labels as tool
// tips; choosing one closes it with that structure.
#pragma once

#include <QFrame>
#include <QStringList>

namespace folivex::ui {

class FramePicturePopup : public QFrame {
    Q_OBJECT
public:
    FramePicturePopup(int current, const QStringList& labels, QWidget* parent = nullptr);

signals:
    void structureChosen(int structure);
};

}  // namespace folivex::ui
