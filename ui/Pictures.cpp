/*
 * Maps each picture the interface needs to a file name and a logical size and leaves the loading
 * to programPicture, so its null answer passes straight on to the caller. darkened works on a
 * pixmap already in hand and reads no file.
 */
#include "ui/Pictures.h"

#include "ui/ProgramPictures.h"

#include <QImage>

namespace folivex::ui {

// The file names tools/uiimages gives the button pictures, in ButtonPicture order.
const char* const ButtonFiles[] = {"open_file",          "open_directory", "remove_selected",
                                   "clear_all_selected", "start_convert",  "stop_convert"};

QPixmap buttonPicture(ButtonPicture picture, int size) {
    // The enum value is the index and is not range-checked, so ButtonFiles needs one entry for
    // each enumerator.
    return programPicture(ButtonFiles[int(picture)], QSize(size, size));
}

QPixmap darkened(const QPixmap& picture) {
    // ARGB32 stores each pixel as one QRgb, which the cast of the scan line relies on. A channel
    // of 200 becomes 200 * 3 / 4 = 150.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QColor c = QColor::fromRgba(line[x]);
            line[x] = qRgba(c.red() * 3 / 4, c.green() * 3 / 4, c.blue() * 3 / 4, c.alpha());
        }
    }
    return QPixmap::fromImage(image);
}

QIcon applicationIcon() { return programIcon(); }

QPixmap splashPicture() { return programPicture("splash", QSize(480, 300)); }

QPixmap aboutBanner(int width) { return programPicture("about_banner", QSize(width, width)); }

QPixmap framePicture(int structure, int size) {
    static const char* const files[] = {"frames_page_index", "frames_bookmarks", "frames_none"};
    if (structure < 0 || structure >= 3) return {};
    return programPicture(files[structure], QSize(size, size));
}

QPixmap tipBulbPicture(int size) { return programPicture("tip_bulb", QSize(size, size)); }

}  // namespace folivex::ui
