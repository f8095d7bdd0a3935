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

// Stretched pixel for pixel, so the green corners stay crisp.
QPixmap stretched(Picture picture)
{
    const QImage drawn(resourceName(picture));
    return QPixmap::fromImage(drawn.scaled(shownPictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

}  // namespace

const QPixmap& pixmapFor(Picture picture)
{
    // All 53 at the first call, which the window makes as it is built: a
    // deal then only hands out pixmaps that are ready.
    static const std::array<QPixmap, 53> library = [] {
        std::array<QPixmap, 53> pictures;
        for (int suit = Clubs; suit <= Hearts; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                pictures[static_cast<std::size_t>(suit * 13 + rank - 1)] = stretched(CardPicture(suit, rank));
        pictures[52] = stretched(Picture::back());
        return pictures;
    }();
    return library[picture.isFace() ? static_cast<std::size_t>(picture.id() - 1) : 52];
}

}  // namespace kestovar
