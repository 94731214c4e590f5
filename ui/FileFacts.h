// What the file list and the summary show about a file that is not read
// from inside it: its size and its creation time, and their texts.
#pragma once

#include <QDateTime>
#include <QString>

namespace folivex::ui {

struct FileFacts {
    qint64 size = 0;    // 0 for a file that is gone or cannot be examined
    QDateTime created;  // birth time where the file system keeps one, else modification time; invalid when unknown
};

// `path` as LocalPath carries it (raw bytes kept).
FileFacts readFileFacts(const QString& path);

// 1234567 -> "1,234,567".
QString groupedNumber(qint64 value);
// Whole KB, rounded down, grouped: 1536 -> "1".
QString kilobytesNumber(qint64 bytes);
// "%H:%M:%S %m/%d/%Y" in local time; empty for an unknown time.
QString creationTimeText(const QDateTime& created);

}  // namespace folivex::ui
