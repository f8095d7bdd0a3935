/*
 * Draws the label's text once into a transparent pixmap held in Qt's application-wide pixmap
 * cache, then copies that pixmap on later paints. A changed text, font, colour or size gives a new
 * key and so a new drawing, while going back to an earlier text can reuse its old one.
 */
#include "overlay_label.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

namespace kestovar {

OverlayLabel::OverlayLabel(QWidget* table) : QLabel(table) {}

void OverlayLabel::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    update();
}

void OverlayLabel::paintEvent(QPaintEvent*)
{
    if (!shown_)
        return;
    const qreal ratio = devicePixelRatioF();
    const int align = QStyle::visualAlignment(layoutDirection(), alignment());
    const QRect area = contentsRect();
    // Everything that shapes the letters is in the key.
    const QString key = QStringLiteral("kestovar-overlay %1 %2 %3 %4 %5,%6,%7x%8 %9 %10 %11 %12 %13")
                            .arg(font().key())
                            .arg(palette().cacheKey())
                            .arg(int(palette().currentColorGroup()))
                            .arg(isEnabled())
                            .arg(align)
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())
                            .arg(ratio)
                            .arg(int(foregroundRole()))
                            .arg(style()->name())
                            .arg(text());
    QPixmap drawn;
    // The cache may drop entries when it is full; a miss then simply draws the text again.
    if (!QPixmapCache::find(key, &drawn)) {
        // The pixmap is sized in device pixels: at ratio 2 a 300 by 80 label gets 600 by 160,
        // while the painter keeps using label coordinates.
        drawn = QPixmap(size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setFont(font());
        style()->drawItemText(&painter, area, align, palette(), isEnabled(), text(), foregroundRole());
        painter.end();
        QPixmapCache::insert(key, drawn);
    }
    QPainter(this).drawPixmap(0, 0, drawn);
}

}  // namespace kestovar
