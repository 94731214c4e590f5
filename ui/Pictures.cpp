#include "ui/Pictures.h"

#include "ui/ProgramPictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace folivex::ui {

namespace {

QPixmap blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawDocument(QPainter& p, QRectF r) {
    QPainterPath page;
    qreal fold = r.width() * 0.3;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(QPen(QColor(70, 110, 190), 1.2));
    for (qreal y = r.top() + fold + 2; y < r.bottom() - 2; y += 3.5)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void drawFolder(QPainter& p, QRectF r, QColor colour) {
    QPainterPath folder;
    folder.moveTo(r.left(), r.top() + r.height() * 0.2);
    folder.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.2);
    folder.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.32);
    folder.lineTo(r.right(), r.top() + r.height() * 0.32);
    folder.lineTo(r.right(), r.bottom());
    folder.lineTo(r.left(), r.bottom());
    folder.closeSubpath();
    p.setPen(QPen(colour.darker(160), 1.2));
    p.setBrush(colour);
    p.drawPath(folder);
    p.setBrush(colour.lighter(120));
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.55));
}

void drawRoundButton(QPainter& p, QRectF r, QColor colour) {
    QRadialGradient shade(r.center() - QPointF(r.width() / 6, r.height() / 6), r.width() * 0.7);
    shade.setColorAt(0, colour.lighter(170));
    shade.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(170), 1.5));
    p.setBrush(shade);
    p.drawEllipse(r);
}

void drawButton(QPainter& p, ButtonPicture picture, qreal s) {
    switch (picture) {
    case ButtonPicture::OpenFile:
        drawFolder(p, QRectF(s * 0.06, s * 0.3, s * 0.88, s * 0.62), QColor(240, 200, 80));
        drawDocument(p, QRectF(s * 0.3, s * 0.06, s * 0.45, s * 0.6));
        break;
    case ButtonPicture::OpenDirectory:
        drawFolder(p, QRectF(s * 0.06, s * 0.12, s * 0.88, s * 0.76), QColor(250, 205, 60));
        break;
    case ButtonPicture::RemoveSelected:
        p.setPen(QPen(QColor(210, 30, 30), s * 0.16, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
        p.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
        break;
    case ButtonPicture::ClearAllSelected: {
        p.setPen(QPen(QColor(60, 110, 60), 1.5));
        p.setBrush(QColor(120, 180, 120));
        QPainterPath bin;
        bin.moveTo(s * 0.22, s * 0.28);
        bin.lineTo(s * 0.78, s * 0.28);
        bin.lineTo(s * 0.7, s * 0.92);
        bin.lineTo(s * 0.3, s * 0.92);
        bin.closeSubpath();
        p.drawPath(bin);
        p.drawRect(QRectF(s * 0.16, s * 0.16, s * 0.68, s * 0.1));
        p.drawRect(QRectF(s * 0.4, s * 0.08, s * 0.2, s * 0.08));
        p.setPen(QPen(QColor(40, 80, 40), 1.5));
        for (qreal x : {0.38, 0.5, 0.62}) p.drawLine(QPointF(s * x, s * 0.38), QPointF(s * x, s * 0.84));
        break;
    }
    case ButtonPicture::StartConvert: {
        drawRoundButton(p, QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), QColor(40, 150, 60));
        QPolygonF triangle({QPointF(s * 0.4, s * 0.3), QPointF(s * 0.72, s * 0.5), QPointF(s * 0.4, s * 0.7)});
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(triangle);
        break;
    }
    case ButtonPicture::StopConvert:
        drawRoundButton(p, QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), QColor(150, 150, 160));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 20, 20));
        p.drawEllipse(QRectF(s * 0.32, s * 0.32, s * 0.36, s * 0.36));
        break;
    }
}

}  // namespace

// The file names tools/uiimages gives the button pictures, in ButtonPicture order.
const char* const ButtonFiles[] = {"open_file",          "open_directory", "remove_selected",
                                   "clear_all_selected", "start_convert",  "stop_convert"};

QPixmap buttonPicture(ButtonPicture picture, int size) {
    QPixmap drawn = programPicture(ButtonFiles[int(picture)], QSize(size, size));
    if (!drawn.isNull()) return drawn;
    QPixmap pixmap = blank(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawButton(p, picture, size);
    return pixmap;
}

QPixmap darkened(const QPixmap& picture) {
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

QIcon applicationIcon() {
    QIcon installed = programIcon();
    if (!installed.isNull()) return installed;
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap = blank(size, size);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        drawDocument(p, QRectF(size * 0.15, size * 0.05, size * 0.6, size * 0.8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 110, 200));
        p.drawRoundedRect(QRectF(size * 0.4, size * 0.55, size * 0.58, size * 0.4), size * 0.08, size * 0.08);
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(qMax(6, int(size * 0.24)));
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(size * 0.4, size * 0.55, size * 0.58, size * 0.4), Qt::AlignCenter, "HTML");
        icon.addPixmap(pixmap);
    }
    return icon;
}

namespace {

void drawProductName(QPainter& p, QRectF area, int pixelSize) {
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(20, 60, 130));
    p.drawText(area, Qt::AlignCenter, "Folivex");
}

}  // namespace

QPixmap splashPicture() {
    QPixmap drawn = programPicture("splash", QSize(480, 300));
    if (!drawn.isNull()) return drawn;
    QPixmap pixmap(420, 240);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, Qt::white);
    sky.setColorAt(1, BandColour);
    p.fillRect(pixmap.rect(), sky);
    p.setPen(QPen(QColor(30, 110, 200), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(pixmap.rect().adjusted(1, 1, -2, -2));
    drawDocument(p, QRectF(40, 50, 90, 120));
    drawProductName(p, QRectF(150, 60, 250, 70), 44);
    QFont font = p.font();
    font.setPixelSize(16);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(150, 130, 250, 30), Qt::AlignCenter, "PDF to HTML converter");
    p.drawText(QRectF(150, 180, 250, 30), Qt::AlignCenter, "Transfolio - Folivex 2.1");
    return pixmap;
}

QPixmap aboutBanner(int width) {
    QPixmap drawn = programPicture("about_banner", QSize(width, width));
    if (!drawn.isNull()) return drawn;
    QPixmap pixmap(width, width * 2 / 5);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, width, 0);
    band.setColorAt(0, QColor(30, 110, 200));
    band.setColorAt(1, BandColour);
    p.fillRect(pixmap.rect(), band);
    int h = pixmap.height();
    drawDocument(p, QRectF(h * 0.25, h * 0.12, h * 0.55, h * 0.76));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(h / 3);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(h, 0, width - h, h), Qt::AlignVCenter | Qt::AlignLeft, "Folivex");
    return pixmap;
}

QPixmap framePicture(int structure, int size) {
    static const char* const files[] = {"frames_page_index", "frames_bookmarks", "frames_none"};
    if (structure >= 0 && structure < 3) {
        QPixmap drawn = programPicture(files[structure], QSize(size, size));
        if (!drawn.isNull()) return drawn;
    }
    QPixmap pixmap = blank(size, size);
    QPainter p(&pixmap);
    qreal s = size;
    QPen outline(QColor(60, 60, 60), qMax<qreal>(1, s / 16));
    p.setPen(outline);
    p.setBrush(QColor(250, 250, 250));
    QRectF page(0.5, 0.5, s - 1, s - 1);
    p.drawRect(page);
    p.setPen(Qt::NoPen);
    if (structure != 2) {
        p.setBrush(QColor(60, 130, 210));  // navigation bar along the top
        p.drawRect(QRectF(1, 1, s - 2, s * 0.2));
        p.setBrush(structure == 0 ? QColor(250, 200, 60) : QColor(90, 180, 90));  // index or bookmarks
        p.drawRect(QRectF(1, s * 0.2 + 1, s * 0.32, s * 0.8 - 2));
        p.setPen(QPen(QColor(60, 60, 60), qMax<qreal>(1, s / 16)));
        p.drawLine(QPointF(s * 0.32 + 1, s * 0.2 + 1), QPointF(s * 0.32 + 1, s - 1));
        p.drawLine(QPointF(1, s * 0.2 + 1), QPointF(s - 1, s * 0.2 + 1));
    }
    p.setPen(QPen(QColor(130, 130, 130), qMax<qreal>(1, s / 20)));
    qreal left = structure == 2 ? s * 0.15 : s * 0.45;
    qreal top = structure == 2 ? s * 0.2 : s * 0.35;
    for (qreal y = top; y < s * 0.9; y += s / 6) p.drawLine(QPointF(left, y), QPointF(s * 0.88, y));
    return pixmap;
}

QPixmap tipBulbPicture(int size) { return programPicture("tip_bulb", QSize(size, size)); }

}  // namespace folivex::ui
