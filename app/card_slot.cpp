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
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawPixmap(1, 1, picture_);
}

}  // namespace kestovar
