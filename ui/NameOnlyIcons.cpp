/*
 * Tests the file's kind before its name, so that only regular files reach the MIME lookup, which
 * goes by extension.
 */
#include "ui/NameOnlyIcons.h"

#include <QMimeDatabase>

namespace folivex::ui {

NameOnlyIcons& nameOnlyIcons() {
    static NameOnlyIcons icons;
    return icons;
}

QIcon NameOnlyIcons::icon(const QFileInfo& info) const {
    // A root is a directory too, so it must be tested first.
    if (info.isRoot()) return QFileIconProvider::icon(Drive);
    return QFileIconProvider::icon(info.isDir() ? Folder : File);
}

QString NameOnlyIcons::type(const QFileInfo& info) const {
    if (info.isDir()) return QStringLiteral("Folder");
    if (!info.isFile()) return QStringLiteral("Special File");
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
}

}  // namespace folivex::ui
