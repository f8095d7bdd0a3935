#pragma once
// A transparent label laid over the cards: the banner and the bust labels.
//
// Its letters are too large for Qt's glyph cache (above 64 pixels), so Qt
// would fill their outlines on every paint, and the cards beneath repaint it
// often; each of its few texts is drawn once into a cached picture and shown
// from there. It is shown and hidden by painting, as a card slot is, so that
// showing it under the pointer costs no round trip to the X server.

#include <QLabel>

namespace kestovar {

class OverlayLabel final : public QLabel {
    Q_OBJECT

public:
    explicit OverlayLabel(QWidget* table);

    void setShown(bool shown);
    bool isShown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool shown_ = false;
};

}  // namespace kestovar
