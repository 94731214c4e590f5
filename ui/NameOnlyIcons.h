// Icons and type names for file views that never open a file: both come
// from the file's kind and name alone. The usual provider sniffs a file's
// content to guess its type, on the window's thread, and a file such as
// /proc/kmsg never answers the read.
#pragma once

#include <QFileIconProvider>

namespace folivex::ui {

class NameOnlyIcons : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// The one provider, for models that may outlive any window (their file
// information is gathered on a thread of their own).
NameOnlyIcons& nameOnlyIcons();

}  // namespace folivex::ui
