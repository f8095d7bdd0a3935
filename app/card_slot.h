#pragma once
// A card slot on the table: a picture inside a one-pixel border, or nothing.

#include <QPixmap>
#include <QWidget>

namespace kestovar {

// Shown and hidden by painting rather than by widget visibility: Qt asks the
// X server where the pointer is whenever a widget under it is shown, a round
// trip on every dealt card.
class CardSlot final : public QWidget {
    Q_OBJECT

public:
    explicit CardSlot(QWidget* table);

    // A hidden slot keeps its picture for when it is shown again.
    void setPicture(const QPixmap& picture);
    void setShown(bool shown);

    const QPixmap& picture() const { return picture_; }
    bool isShown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    bool shown_ = false;
};

}  // namespace kestovar
