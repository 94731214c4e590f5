/*
 * Walks a name one UTF-8 sequence at a time on the way in, and copies runs of ordinary text
 * between escaped bytes on the way out. A unit counts as an escape only in U+DC80..U+DCFF and with
 * no high surrogate before it; encoding and display both apply that test. Decoding emits high
 * surrogates only inside pairs, so an escape it writes cannot be mistaken for half of a character.
 */
#include "ui/LocalPath.h"

namespace folivex::ui {

namespace {

constexpr char16_t EscapeBase = 0xDC00;  // U+DC80..U+DCFF hold the bytes 0x80..0xFF

bool isEscapedByte(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// Length of the valid UTF-8 sequence starting at `at`, or 0.
int validSequenceLength(const QByteArray& bytes, qsizetype at) {
    auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    int length = 0;
    char32_t minimum = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // Overlong forms are refused: C0 AF would give 0x2F, below the minimum 0x80. An encoded
    // surrogate must fail too, since ED B2 80 would give U+DC80 and look like an escape.
    if (value < minimum || value > 0x10FFFF || surrogate) return 0;
    return length;
}

}  // namespace

QString pathFromLocal(const QByteArray& bytes) {
    QString path;
    path.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        int length = validSequenceLength(bytes, at);
        if (length == 0) {
            // Bytes below 0x80 never get here, so the result is at least U+DC80; 0xE9 gives
            // U+DCE9. Moving on by one byte lets the next one start a sequence.
            path.append(QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[at]))));
            ++at;
        } else {
            path.append(QString::fromUtf8(bytes.constData() + at, length));
            at += length;
        }
    }
    return path;
}

QByteArray pathToLocal(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    auto flushRun = [&](qsizetype end) {
        if (end > runStart) bytes.append(QStringView(path).mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        char16_t unit = path[i].unicode();
        if (!isEscapedByte(unit)) continue;
        // A real low surrogate that follows a high one is part of a pair.
        if (i > 0 && path[i - 1].isHighSurrogate()) continue;
        // The text before the escape goes out first, to keep the bytes in order.
        flushRun(i);
        bytes.append(char(unit - EscapeBase));
        runStart = i + 1;
    }
    flushRun(path.size());
    return bytes;
}

std::string pathToLocalString(const QString& path) { return pathToLocal(path).toStdString(); }

QString displayPath(const QString& path) {
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        char16_t unit = shown[i].unicode();
        if (isEscapedByte(unit) && !(i > 0 && shown[i - 1].isHighSurrogate())) shown[i] = QChar(0xFFFD);
    }
    return shown;
}

}  // namespace folivex::ui
