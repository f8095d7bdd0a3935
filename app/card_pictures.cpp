#include "card_pictures.h"

#include <QImage>
#include <QString>

#include <array>

namespace kestovar {

namespace {

QString resourceName(Picture picture)
{
    if (!picture.isFace())
        return QStringLiteral(":/cards/back.bmp");  // a slot's start picture is a back too
    static constexpr char suitLetters[] = {'c', 's', 'd', 'h'};
    return QStringLiteral(":/cards/%1%2.bmp")
        .arg(QChar(suitLetters[picture.suit()]))
        .arg(picture.rank(), 2, 10, QChar('0'));
}

}  // namespace

const QPixmap& pixmapFor(Picture picture)
{
    static std::array<QPixmap, 54> library;  // 52 faces, the back, unused 0
    const std::size_t key = picture.isFace() ? static_cast<std::size_t>(picture.id()) : 53;
    QPixmap& pixmap = library[key];
    if (pixmap.isNull()) {
        const QImage drawn(resourceName(picture));
        // Stretched pixel for pixel, so the green corners stay crisp.
        if (!drawn.isNull())
            pixmap = QPixmap::fromImage(drawn.scaled(shownPictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return pixmap;
}

}  // namespace kestovar
