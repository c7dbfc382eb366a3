/*
 * Stacks two arrow buttons that step a whole number, usually shown in a line edit called the
 * buddy. Arrow clicks, the buddy's Up and Down keys and direct calls all go through step(), which
 * reads position() and writes back with setPosition(). Reading prefers a valid number in the
 * buddy, so stepping continues from what the user typed.
 */
#include "platform/ui/UpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace platform {

namespace {

// The whole number of a text, blanks around it allowed.
bool wholeNumber(const QString& text, long long& out)
{
    const std::string t = text.trimmed().toStdString();
    if (t.empty())
        return false;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // from_chars accepts a minus sign but no plus, so "+5" needs the sign skipped.
    if (*first == '+')
        ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // The whole text must be consumed: "12a" fails, and so does a number too large for long long.
    return ec == std::errc() && ptr == last;
}

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    // Keeps the focus where it is, so clicking an arrow does not make the buddy lose it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);  // halves of the control
    b->setFixedWidth(16);
    return b;
}

} // namespace

UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = arrowButton(this, Qt::UpArrow);
    down_ = arrowButton(this, Qt::DownArrow);
    layout->addWidget(up_);
    layout->addWidget(down_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

QSize UpDownControl::sizeHint() const
{
    const int h = buddy_ ? buddy_->sizeHint().height() : 22;
    return QSize(16, h);
}

void UpDownControl::setBuddy(QLineEdit* edit)
{
    // The old buddy must stop sending its keys here before the new one takes over.
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = edit;
    if (buddy_)
        buddy_->installEventFilter(this);
    updateGeometry();  // as high as the buddy
}

int UpDownControl::clamp(int value) const
{
    // The range may run backwards, while std::clamp requires ordered bounds.
    return std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
}

void UpDownControl::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    // Only the stored position is adjusted; the buddy's text stays until setPosition() writes it.
    position_ = clamp(position_);
}

void UpDownControl::setPosition(int position)
{
    position_ = clamp(position);
    if (buddy_)
        buddy_->setText(QString::number(position_));
}

int UpDownControl::position() const
{
    long long n = 0;
    // The range test is made in long long, so the cast cannot overflow. With a range of 0 to 100,
    // a typed "250" is ignored and the stored position returned.
    if (buddy_ && wholeNumber(buddy_->text(), n) && n >= std::min(minimum_, maximum_) &&
        n <= std::max(minimum_, maximum_))
        return int(n);
    return position_;
}

// A positive count moves towards maximum_, so with a range from 100 to 0, step(1) turns 50 into
// 49.
void UpDownControl::step(int count)
{
    if (!isEnabled())
        return;
    // One click at a time: each writes the buddy and notifies.
    const int direction = (count > 0) == (maximum_ >= minimum_) ? 1 : -1;
    for (int i = 0; i < std::abs(count); ++i) {
        // Added in long long, so a step at the largest int is clamped rather than overflowing.
        const long long next = std::clamp<long long>(
            static_cast<long long>(position()) + direction, std::min(minimum_, maximum_),
            std::max(minimum_, maximum_));
        setPosition(int(next));
    }
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && isEnabled()) {
            step(key == Qt::Key_Up ? 1 : -1);
            // Consumes the key, so the edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
