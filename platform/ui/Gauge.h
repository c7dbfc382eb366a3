#pragma once
// A gauge of the forms: a bar filled from the bottom up to its progress (0 .. maximum),
// in its fore colour over its back colour, without text or border. Designer files use it
// as the custom widget platform::VerticalGauge.

#include "platform/gfx/DrawContext.h"

#include <QWidget>

namespace platform {

class VerticalGauge : public QWidget {
    Q_OBJECT
public:
    explicit VerticalGauge(QWidget* parent = nullptr);

    int progress() const { return progress_; }
    // Kept within 0 .. maximum.
    void setProgress(int progress);
    int maximum() const { return maximum_; }
    void setMaximum(int maximum);
    Color foreColor() const { return fore_; }
    void setForeColor(Color color);
    Color backColor() const { return back_; }
    void setBackColor(Color color);

    // The height of the filled part, in pixels of the gauge.
    int filledHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
    int maximum_ = 100;
    Color fore_ = 0x000000;
    Color back_ = 0xC0C0C0;
};

} // namespace platform
