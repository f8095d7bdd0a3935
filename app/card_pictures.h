#pragma once
// The picture library: each of the 53 pictures decoded once and shared by
// every slot that shows it.

#include "cards.h"

#include <QPixmap>

namespace kestovar {

const QPixmap& pixmapFor(Picture picture);

}  // namespace kestovar
