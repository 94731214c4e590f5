// The program's pictures: the six button icons, the application icon, the
// splash image, the about box banner, the three frame-structure pictures of
// the option tree and the tip's light bulb. Each is the file drawn at build
// time into the program folder (ProgramPictures.h); a missing file gives a
// null picture (an empty button, no splash), and the program goes on.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace folivex::ui {

// The background of the frame, the file pane, the about box and the tree's categories.
inline const QColor BandColour(207, 234, 254);

enum class ButtonPicture { OpenFile, OpenDirectory, RemoveSelected, ClearAllSelected, StartConvert, StopConvert };

QPixmap buttonPicture(ButtonPicture picture, int size = 32);
// Every colour channel at 75 percent of its value; alpha unchanged.
QPixmap darkened(const QPixmap& picture);

QIcon applicationIcon();
QPixmap splashPicture();
QPixmap aboutBanner(int width);
// 0 frames with page index, 1 frames with bookmarks, 2 no frames.
QPixmap framePicture(int structure, int size = 16);
// The tip of the day's light bulb, `size` pixels square.
QPixmap tipBulbPicture(int size);

}  // namespace folivex::ui
