/*
 * Collects the picture files that exist into a QIcon and lets it choose the one that suits the
 * wanted size.
 */
#include "ui/ProgramPictures.h"

#include "platform/AppFolders.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace folivex::ui {

namespace {

QString pictureFolder() { return QString::fromStdString(platform::programFolder()) + "images/ui/"; }

// Adds `file` of the picture folder to `icon` when it exists.
void addIfPresent(QIcon& icon, const QString& file) {
    const QString path = pictureFolder() + file;
    if (QFileInfo::exists(path)) icon.addFile(path);
}

}  // namespace

QPixmap programPicture(const QString& name, QSize size) {
    QIcon icon;
    addIfPresent(icon, name + ".png");
    addIfPresent(icon, name + "@2x.png");
    if (icon.isNull()) return {};
    // With no application object there is no screen ratio to ask for, so 1.0 is used. At a ratio
    // of 2, a 32 by 32 request wants 64 device pixels.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return icon.pixmap(size, ratio);
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) addIfPresent(icon, QString("folivex-%1.png").arg(size));
    return icon;
}

}  // namespace folivex::ui
