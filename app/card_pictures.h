#pragma once
// The picture library: each of the 53 pictures decoded and stretched to a
// card slot's inside once, then shared by every slot that shows it.

#include "cards.h"

#include <QPixmap>
#include <QSize>

namespace kestovar {

// A card slot's 97 × 133 pixels inside its one-pixel border.
inline constexpr QSize shownPictureSize(95, 131);

// The picture as a slot shows it, shownPictureSize; the same pixmap on
// every call for the same picture.
const QPixmap& pixmapFor(Picture picture);

}  // namespace kestovar
