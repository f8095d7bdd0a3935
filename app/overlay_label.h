#pragma once
// A transparent label laid over the cards: the banner and the bust labels.
//
// Its letters are too large for Qt's glyph cache (above 64 pixels), so Qt
// would fill their outlines on every paint, and the cards beneath repaint it
// often; the text is drawn once into a picture and shown from there until it
// changes. It is shown and hidden by painting, as a card slot is, so that
// showing it under the pointer costs no round trip to the X server.

#include <QLabel>
#include <QPixmap>

namespace kestovar {

class OverlayLabel final : public QLabel {
public:
    explicit OverlayLabel(QWidget* table);

    void setShown(bool shown);
    bool isShown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool shown_ = false;
    QPixmap drawn_;
    QString drawnText_;
};

}  // namespace kestovar
