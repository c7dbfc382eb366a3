/*
 * Paints the form's picture box, outline and image, places widgets from twips and draws the two
 * bitmaps. A picture box keeps its rectangle as twips floats; each geometry setter stores its
 * values and ends in place(), which derives the pixels afresh, so rounding does not build up. The
 * two picture functions paint at the size they are given, so a control is placed before its size
 * is passed to them.
 */
#include "presko/Controls.h"

#include "presko/Twips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>

namespace presko {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setBackColor(const QColor& color)
{
    backColor_ = color;
    update();
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void PictureBox::setTwipsGeometry(float left, float top, float width, float height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    place();
}

void PictureBox::setTopTwips(float twips)
{
    top_ = twips;
    place();
}

// A negative height is stored as 0. The top stays put, so a caller that wants the bottom edge
// fixed must set the top as well.
void PictureBox::setHeightTwips(float twips)
{
    height_ = twips < 0 ? 0 : twips;
    place();
}

// With top 1895 and height 1000 the edges 126.33 and 193 round to 126 and 193, giving 67 pixels.
void PictureBox::place()
{
    setGeometry(twipsRect(left_, top_, width_, height_));
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom lines one pixel past the rectangle's size, so it
    // is shrunk by one to keep them inside the widget.
    if (width() > 1 && height() > 1)
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

ShapeOutline::ShapeOutline(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeOutline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void ImageBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void placeTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twipsRect(left, top, width, height));
}

// Both sides must exceed 8 once the count is above 0, since next() takes a remainder by the side
// less 8. A picture of 73 x 177 gets 12921 / 180 = 71 molecules.
QPixmap gasPicture(const QSize& size, const QColor& backColor)
{
    QPixmap picture(size);
    picture.fill(backColor);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // The same scatter of molecules on every run: a small linear congruential sequence.
    std::uint32_t seed = 20261221u;
    // The sequence relies on unsigned arithmetic wrapping at 32 bits. The low 8 bits, the least
    // random of such a generator, are dropped before the remainder gives 0 to limit - 1.
    auto next = [&seed](int limit) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(limit));
    };
    const QColor molecule(176, 88, 32);
    const QColor shine(255, 230, 200);
    const int count = size.width() * size.height() / 180;
    for (int i = 0; i < count; ++i) {
        const QPointF centre(4 + next(size.width() - 8), 4 + next(size.height() - 8));
        painter.setBrush(molecule);
        painter.drawEllipse(centre, 2.6, 2.6);
        painter.setBrush(shine);
        painter.drawEllipse(centre + QPointF(-0.9, -0.9), 0.8, 0.8);
    }
    return picture;
}

QPixmap thermometerPicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal bulbRadius = 10;
    const QPointF bulb(bulbRadius + 3, size.height() / 2.0 - 4);
    const qreal tubeHalf = 4.5;
    const qreal tubeEnd = size.width() - 6;

    QPainterPath glass;
    glass.addEllipse(bulb, bulbRadius, bulbRadius);
    glass.addRoundedRect(QRectF(bulb.x(), bulb.y() - tubeHalf, tubeEnd - bulb.x(), 2 * tubeHalf),
                         tubeHalf, tubeHalf);
    // Bulb and tube overlap, and the default odd-even rule would leave a hole there. simplified()
    // then merges them, so no line is drawn where they join.
    glass.setFillRule(Qt::WindingFill);

    QLinearGradient warmth(bulb.x(), 0, tubeEnd, 0);
    warmth.setColorAt(0.0, QColor(30, 90, 230));
    warmth.setColorAt(0.5, QColor(150, 60, 170));
    warmth.setColorAt(1.0, QColor(225, 35, 30));
    painter.setPen(QPen(QColor(60, 60, 60), 1.2));
    painter.setBrush(warmth);
    painter.drawPath(glass.simplified());

    // A light stripe along the glass.
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(bulb.x() + 4, bulb.y() - 2), QPointF(tubeEnd - 5, bulb.y() - 2));

    // Graduation under the tube.
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    const qreal first = bulb.x() + bulbRadius + 4;
    const qreal last = tubeEnd - 6;
    const int steps = 12;
    // Both ends get a mark, so 12 steps draw 13; the even ones are longer.
    for (int i = 0; i <= steps; ++i) {
        const qreal x = first + (last - first) * i / steps;
        const qreal length = (i % 2 == 0) ? 7 : 4;
        const qreal top = bulb.y() + tubeHalf + 3;
        painter.drawLine(QPointF(x, top), QPointF(x, top + length));
    }
    return picture;
}

} // namespace presko
