// The dialog's own vertical scroll bar and the column headers of its list views.
#include "platform/ui/Dialog.h"

#include <QHeaderView>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTreeWidget>

namespace platform {

// A scroll bar that only tells: what the user does becomes a notification with its code,
// and the thumb goes where the program sets the position (a drag moves it while it lasts).
class Dialog::VScrollBar : public QScrollBar {
public:
    // Starts with the range 0 to 0, so the thumb has nowhere to go until setVScrollRange gives it
    // room.
    explicit VScrollBar(Dialog* owner) : QScrollBar(Qt::Vertical, owner), owner_(owner)
    {
        setRange(0, 0);
        setSingleStep(1);
        setPageStep(1);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
            ScrollCode code;
            switch (action) {
            case SliderSingleStepAdd: code = ScrollCode::LineDown; break;
            case SliderSingleStepSub: code = ScrollCode::LineUp; break;
            case SliderPageStepAdd: code = ScrollCode::PageDown; break;
            case SliderPageStepSub: code = ScrollCode::PageUp; break;
            case SliderToMinimum: code = ScrollCode::Top; break;
            case SliderToMaximum: code = ScrollCode::Bottom; break;
            case SliderMove:
                // During a drag value() still holds the old position at this moment, so the new
                // place of the thumb is read from sliderPosition().
                owner_->notifyVScroll(ScrollCode::ThumbTrack, sliderPosition());
                return;
            default: return;
            }
            // The step the toolkit is about to take is undone: the program decides.
            setSliderPosition(value());
            // Comes after the undo, so a handler that calls setVScrollPos has the last word. At
            // position 10 a click on the down arrow reports LineDown with 10, and the thumb stays
            // at 10 unless a handler moves it.
            owner_->notifyVScroll(code, value());
        });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            // value() is read anew for EndScroll, so it shows a position set by a ThumbPosition
            // handler.
            owner_->notifyVScroll(ScrollCode::ThumbPosition, sliderPosition());
            owner_->notifyVScroll(ScrollCode::EndScroll, value());
        });
    }

private:
    Dialog* owner_;
};

QWidget* Dialog::ensureVScrollBar()
{
    // The early return also keeps the margin below from being widened again on later calls.
    if (vScroll_)
        return vScroll_;
    vScroll_ = new VScrollBar(this);
    // The controls keep clear of the bar.
    if (QLayout* l = layout()) {
        QMargins m = l->contentsMargins();
        m.setRight(m.right() + vScroll_->sizeHint().width());
        l->setContentsMargins(m);
    }
    // The bar is in no layout, so it is placed by hand here and again on each resize.
    placeVScrollBar();
    vScroll_->show();
    return vScroll_;
}

void Dialog::placeVScrollBar()
{
    if (vScroll_) {
        const int w = vScroll_->sizeHint().width();
        // Full height at the right edge: a dialog 400 wide with a bar of 16 puts it at x 384.
        vScroll_->setGeometry(width() - w, 0, w, height());
        vScroll_->raise();
    }
}

void Dialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeVScrollBar();
}

void Dialog::setVScrollRange(int minimum, int maximum)
{
    ensureVScrollBar();
    vScroll_->setRange(minimum, maximum);
}

void Dialog::setVScrollPos(int position)
{
    ensureVScrollBar();
    // Qt clamps the value to the current range, so the range has to be set first. Handlers are not
    // told, since they hear only of user actions.
    vScroll_->setValue(position);
}

int Dialog::vScrollPos() const { return vScroll_ ? vScroll_->value() : 0; }
int Dialog::vScrollMinimum() const { return vScroll_ ? vScroll_->minimum() : 0; }
int Dialog::vScrollMaximum() const { return vScroll_ ? vScroll_->maximum() : 0; }

void Dialog::onVScroll(ScrollHandler handler)
{
    ensureVScrollBar();
    vScrollHandlers_.push_back(std::move(handler));
}

void Dialog::notifyVScroll(ScrollCode code, int position)
{
    // The copy lets a handler register another one during the loop; the new one is first called
    // next time.
    auto handlers = vScrollHandlers_;
    for (auto& h : handlers)
        h(code, position);
}

QScrollBar* Dialog::vScrollBar() const { return vScroll_; }

// ---------------------------------------------------------------- column headers

void Dialog::onColumnClicked(int id, std::function<void(int)> handler)
{
    auto* tree = controlAs<QTreeWidget>(id);
    if (!tree)
        return;
    // Read before the push, because one connection serves all handlers of the id; a second would
    // run each of them twice per click.
    const bool first = columnClicked_[id].empty();
    columnClicked_[id].push_back(std::move(handler));
    if (!first)
        return;
    tree->header()->setSectionsClickable(true);
    connect(tree->header(), &QHeaderView::sectionClicked, this,
            [this, id](int column) { notifyColumnClicked(id, column); });
}

void Dialog::notifyColumnClicked(int id, int column)
{
    auto handlers = columnClicked_[id];
    for (auto& h : handlers)
        h(column);
}

} // namespace platform
