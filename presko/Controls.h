#pragma once
// The controls of the form that Qt has no ready widget for: a picture box placed in twips,
// the outline of a rectangle shape and an image.

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace presko {

// A picture box: its back colour, a bitmap drawn from its top-left corner and a thin
// border. Its position and size are held in twips as set, and the widget follows them.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent);

    void setBackColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    void setPicture(const QPixmap& picture);

    void setTwipsGeometry(float left, float top, float width, float height);
    void setTopTwips(float twips);
    void setHeightTwips(float twips);
    float leftTwips() const { return left_; }
    float topTwips() const { return top_; }
    float widthTwips() const { return width_; }
    float heightTwips() const { return height_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QColor backColor_ = Qt::white;
    QPixmap picture_;
    float left_ = 0;
    float top_ = 0;
    float width_ = 0;
    float height_ = 0;
};

// A rectangle outline drawn on the form, under the windowed controls.
class ShapeOutline : public QWidget {
public:
    explicit ShapeOutline(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An image control: a fixed bitmap, under the windowed controls.
class ImageBox : public QWidget {
public:
    explicit ImageBox(QWidget* parent);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

// Place a control at a twips rectangle.
void placeTwips(QWidget* control, int left, int top, int width, int height);

// The bitmaps of the form, drawn by the program: molecules of a gas for the column, and a
// thermometer for the decoration under the temperature bar.
QPixmap gasPicture(const QSize& size, const QColor& backColor);
QPixmap thermometerPicture(const QSize& size);

} // namespace presko
