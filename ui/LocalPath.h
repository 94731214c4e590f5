// File names as the file system holds them (bytes) carried in a QString
// without loss. Valid UTF-8 decodes as usual; every byte that is not part of
// valid UTF-8 becomes the lone surrogate U+DC80 + (byte - 0x80), and turns
// back into that byte on the way out. QFile::decodeName would replace such
// bytes with U+FFFD, and the file could not be found again.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace folivex::ui {

QString pathFromLocal(const QByteArray& bytes);
QByteArray pathToLocal(const QString& path);
std::string pathToLocalString(const QString& path);
// The path for showing to a person: every kept raw byte shown as U+FFFD.
QString displayPath(const QString& path);

}  // namespace folivex::ui
