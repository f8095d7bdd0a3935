#include "card_slot.h"

#include <QPainter>

namespace kestovar {

CardSlot::CardSlot(QWidget* table) : QWidget(table) {}

void CardSlot::setPicture(const QPixmap& picture)
{
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    if (shown_)
        update();
}

void CardSlot::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    // Border and picture cover every pixel; hidden, the table and the cards
    // beneath show through.
    setAttribute(Qt::WA_OpaquePaintEvent, shown);
    update();
}

void CardSlot::paintEvent(QPaintEvent*)
{
    if (!shown_)
        return;
    // The border as four filled lines: stroking a rectangle costs several
    // times as much, and the cards repaint under the banner.
    QPainter painter(this);
    const QColor border = palette().color(QPalette::WindowText);
    const int w = width(), h = height();
    painter.fillRect(0, 0, w, 1, border);
    painter.fillRect(0, h - 1, w, 1, border);
    painter.fillRect(0, 1, 1, h - 2, border);
    painter.fillRect(w - 1, 1, 1, h - 2, border);
    painter.drawPixmap(1, 1, picture_);
}

}  // namespace kestovar
