#pragma once
// An up-down control: two small arrow buttons beside a buddy edit that step a whole number
// within a range. Each step takes the buddy's number (or, when its text is none in the
// range, the last position), moves one towards the maximum (up) or the minimum (down),
// stops at the ends, and writes the number as the buddy's text, which notifies the
// buddy's text-change handlers as typing would. The Up and Down keys in the buddy step too.
//
// In a template it is a custom widget of class platform::UpDownControl whose dynamic
// property "buddyId" names its edit; Dialog binds the two. A window built another way
// calls setBuddy.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

class UpDownControl : public QWidget {
    Q_OBJECT

public:
    explicit UpDownControl(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* edit);
    QLineEdit* buddy() const { return buddy_; }

    // The range, 0 to 100 until set. A minimum above the maximum makes up count down.
    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    // Moves to the position (kept within the range) and writes it into the buddy.
    void setPosition(int position);
    // The buddy's number when it holds one within the range, else the last position.
    int position() const;

    // count steps up (positive) or down (negative), as clicks on the arrows; nothing while
    // the control is disabled.
    void step(int count);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int clamp(int value) const;

    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QLineEdit* buddy_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

} // namespace platform
