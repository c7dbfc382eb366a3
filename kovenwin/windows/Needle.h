#pragma once
// The dial's needle: a small disc at the centre of the control and a line from it to the
// rim, turned by Value / Max of a whole turn from the base angle of its rotation (A0
// pointing right, A90 down, A180 left, A270 up; values turn clockwise on screen).

#include "platform/gfx/DrawContext.h"

#include <QWidget>

enum class TRot { A0, A90, A180, A270 };

class TNeedle : public QWidget {
    Q_OBJECT
public:
    explicit TNeedle(QWidget* parent = nullptr);

    platform::Color Color() const { return color_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    TRot Rotation() const { return rotation_; }
    // A different value is stored and the needle repainted.
    void SetColor(platform::Color color);
    void SetMax(int max);
    void SetValue(int value);
    void SetRotation(TRot rotation);

    // The base angle of the rotation and the needle's angle (radians); with Max 0 the
    // needle points at its base angle.
    double BaseAngle() const;
    double Angle() const;
    // Where the needle ends, in the control's pixels.
    QPoint EndPoint() const;
    // Draws the needle.
    void Paint(platform::DrawContext& dc) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Color color_ = 0;
    int max_ = 100;
    int value_ = 0;
    TRot rotation_ = TRot::A0;
};
