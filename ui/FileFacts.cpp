/*
 * Asks the system for a file's size and times with statx and turns them into the texts for
 * display.
 */
#include "ui/FileFacts.h"

#include "ui/LocalPath.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace folivex::ui {

namespace {

QDateTime fromTimestamp(const struct statx_timestamp& stamp) {
    return QDateTime::fromMSecsSinceEpoch(qint64(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000);
}

}  // namespace

FileFacts readFileFacts(const QString& path) {
    FileFacts facts;
    struct statx status {};
    QByteArray local = pathToLocal(path);
    // With no flags statx follows symbolic links, so a link shows its target's size and time. On
    // failure the default facts go back: size 0 and an invalid time.
    if (statx(AT_FDCWD, local.constData(), 0, STATX_SIZE | STATX_BTIME | STATX_MTIME, &status) != 0) return facts;
    if (status.stx_mask & STATX_SIZE) facts.size = qint64(status.stx_size);
    // The mask tells which fields were really filled in; many file systems give no birth time.
    if (status.stx_mask & STATX_BTIME) facts.created = fromTimestamp(status.stx_btime);
    else if (status.stx_mask & STATX_MTIME) facts.created = fromTimestamp(status.stx_mtime);
    return facts;
}

QString groupedNumber(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right: "1234567" gets a comma at 4, then at 1, giving "1,234,567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
    return value < 0 ? u'-' + digits : digits;
}

QString kilobytesNumber(qint64 bytes) { return groupedNumber(bytes / 1024); }

QString creationTimeText(const QDateTime& created) {
    if (!created.isValid()) return {};
    return created.toLocalTime().toString(QStringLiteral("HH:mm:ss MM/dd/yyyy"));
}

}  // namespace folivex::ui
