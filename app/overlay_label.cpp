#include "overlay_label.h"

#include <QEvent>
#include <QPainter>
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
    bool stale = drawnText_ != text();
    const qreal ratio = devicePixelRatioF();
    if (drawn_.isNull() || drawn_.devicePixelRatio() != ratio) {
        drawn_ = QPixmap(size() * ratio);
        drawn_.setDevicePixelRatio(ratio);
        stale = true;
    }
    if (stale) {
        drawn_.fill(Qt::transparent);
        QPainter painter(&drawn_);
        painter.setFont(font());
        style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                              palette(), isEnabled(), text(), foregroundRole());
        drawnText_ = text();
    }
    QPainter(this).drawPixmap(0, 0, drawn_);
}

void OverlayLabel::changeEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::PaletteChange || type == QEvent::EnabledChange
        || type == QEvent::StyleChange)
        drawn_ = QPixmap();
    QLabel::changeEvent(event);
}

void OverlayLabel::resizeEvent(QResizeEvent* event)
{
    drawn_ = QPixmap();
    QLabel::resizeEvent(event);
}

}  // namespace kestovar
