/*
 * Shows a row of checkable picture buttons, one per label, in a popup frame, and reports the index
 * of the clicked one through structureChosen().
 */
#include "ui/FramePicturePopup.h"

#include "ui/Pictures.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace folivex::ui {

FramePicturePopup::FramePicturePopup(int current, const QStringList& labels, QWidget* parent)
    : QFrame(parent, Qt::Popup) {
    // The popup deletes itself once closed, by a choice or a click elsewhere, so callers must not
    // keep its pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet("QToolButton { border: 1px solid transparent; padding: 3px; }"
                  "QToolButton:hover { border: 1px solid #3060c0; }"
                  "QToolButton:checked { border: 1px solid black; background: #cfeafe; }");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString("structure%1").arg(i));
        button->setIcon(QIcon(framePicture(i, 32)));
        button->setIconSize(QSize(32, 32));
        button->setToolTip(labels[i]);
        button->setCheckable(true);
        // An index outside the labels leaves every button unchecked.
        button->setChecked(i == current);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, i] {
            // Closing defers the deletion to the event loop, so the object still exists for the
            // emit below.
            close();
            emit structureChosen(i);
        });
        layout->addWidget(button);
    }
}

}  // namespace folivex::ui
