// The pictures tools/uiimages draws at build time into the program folder's
// "images/ui/" (see tools/uiimages/README.md). A missing file (a test run, a
// copy without its pictures) gives a null answer.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace folivex::ui {

// "<name>.png" or "<name>@2x.png", whichever suits `size` (in logical
// pixels) at the screen's pixel ratio, scaled down to fit `size` with its
// proportions kept.
QPixmap programPicture(const QString& name, QSize size);
// The application icon, 16 to 256 pixels.
QIcon programIcon();

}  // namespace folivex::ui
