/*
 * Shows a client's pages in a window by drawing them into images when they are needed. Moving,
 * zooming and switching to two pages change page_, zoomStep_ or twoPages_ and then call refresh,
 * which redraws everything and updates the buttons. The client is asked through info_, whose
 * currentPage and continuePrinting are overwritten by each page query, so page_ alone tells what
 * is shown. openPrintPreview must run preparePrinting, set the page size and run beginPrinting
 * before the first refresh; closing the window runs endPrinting once.
 */
#include "platform/print/PrintPreview.h"

#include "platform/base/Cp1252.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Messages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The one open preview: set by the constructor, cleared on closing or destruction. The window owns
// itself, so this pointer does not keep it alive.
PrintPreview* theCurrent = nullptr;

// Dots an inch of the zoom steps; the preview opens at 72.
constexpr int kZoomDpi[] = {36, 48, 72, 96, 144, 192};
constexpr int kZoomSteps = int(std::size(kZoomDpi));
constexpr int kPageGap = 16;  // pixels around and between the pages
// Pages are prepared with the text measures of a printer, whatever the zoom, so that the
// preview has the pages a print has.
constexpr int kMeasureDpi = 1200;

// Turns tenths of a millimetre into pixels, 254 of them to the inch. An A4 page of 2100 by 2970 at
// 72 dots an inch gives 595 by 842 pixels. The lower limit of 1 keeps a tiny or empty area from
// giving an image without pixels.
QImage blankPage(int widthTenths, int heightTenths, int dpi)
{
    const int w = std::max(1, int(std::lround(widthTenths * dpi / 254.0)));
    const int h = std::max(1, int(std::lround(heightTenths * dpi / 254.0)));
    QImage image = makeBitmap(w, h, 0xFFFFFF);
    // The image carries its resolution so that a context on it can map 0.1 mm units to the same
    // size as the pixels computed above.
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

} // namespace

// The pages shown, side by side on a grey ground.
class PrintPreview::PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    void setPages(std::vector<QImage> pages)
    {
        pages_ = std::move(pages);
        // Starts with the left gap, and each page adds its width and the gap to its right. Two
        // pages of 595 by 842 need 16 + 611 + 611 = 1238 by 874 pixels. Without pages the view
        // keeps 32 by 32.
        int width = kPageGap;
        int height = 0;
        for (const QImage& page : pages_) {
            width += page.width() + kPageGap;
            height = std::max(height, page.height());
        }
        // A fixed size makes the scroll area show scroll bars when the pages outgrow it, instead
        // of squeezing the view.
        setFixedSize(std::max(width, 2 * kPageGap), height + 2 * kPageGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        int x = kPageGap;
        for (const QImage& page : pages_) {
            // A black rectangle offset by 3 pixels and mostly covered by the page leaves a shadow
            // at its right and bottom edges.
            p.fillRect(QRect(x + 3, kPageGap + 3, page.width(), page.height()), Qt::black);
            p.drawImage(x, kPageGap, page);
            x += page.width() + kPageGap;
        }
    }

private:
    std::vector<QImage> pages_;
};

PrintPreview* PrintPreview::current() { return theCurrent; }

PrintPreview::PrintPreview(PrintClient& client, PrintInfo info, QWidget* owner)
    : QWidget(owner, Qt::Window), client_(client), info_(std::move(info))
{
    // Qt deletes the window after it closes, so callers must not keep the pointer beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQString1252("Aper\xE7u avant impression"));
    // Without an owner there is no window to be modal to, so the whole application is blocked
    // instead.
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    page_ = std::max(info_.minPage, info_.fromPage);
    // The size hardly matters, since this image serves for measuring; its resolution is what
    // counts.
    measure_ = blankPage(10, 10, kMeasureDpi);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    // The order must match the Button enum: button() uses the enum value as an index into
    // buttons_, which is filled in this order.
    const std::pair<Button, const char*> kButtons[] = {
        {Button::Print, "&Imprimer..."},        {Button::Next, "Page &suivante"},
        {Button::Previous, "Page &pr\xE9" "c\xE9" "dente"}, {Button::TwoPages, "&Deux pages"},
        {Button::ZoomIn, "Zoom &avant"},        {Button::ZoomOut, "Zoom a&rri\xE8re"},
        {Button::Close, "&Fermer"}};
    for (const auto& [which, text] : kButtons) {
        auto* b = new QPushButton(toQString1252(text), this);
        // Keeps the Enter key from pressing one of these buttons by default.
        b->setAutoDefault(false);
        row->addWidget(b);
        buttons_.push_back(b);
        switch (which) {
        case Button::Print: connect(b, &QPushButton::clicked, this, [this] { printPages(); }); break;
        case Button::Next: connect(b, &QPushButton::clicked, this, [this] { nextPage(); }); break;
        case Button::Previous:
            connect(b, &QPushButton::clicked, this, [this] { previousPage(); });
            break;
        case Button::TwoPages:
            connect(b, &QPushButton::clicked, this, [this] { setTwoPages(!twoPages_); });
            break;
        case Button::ZoomIn: connect(b, &QPushButton::clicked, this, [this] { zoomIn(); }); break;
        case Button::ZoomOut: connect(b, &QPushButton::clicked, this, [this] { zoomOut(); }); break;
        case Button::Close:
            connect(b, &QPushButton::clicked, this, [this] { closePreview(); });
            break;
        }
    }
    status_ = new QLabel(this);
    row->addStretch(1);
    row->addWidget(status_);
    layout->addLayout(row);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);
    resize(760, 900);
    theCurrent = this;
}

PrintPreview::~PrintPreview()
{
    // The check matters because deletion follows closing with a delay: a newer preview may already
    // be the current one and must not be cleared.
    if (theCurrent == this)
        theCurrent = nullptr;
}

int PrintPreview::resolution() const { return kZoomDpi[zoomStep_]; }

QAbstractButton* PrintPreview::button(Button which) const
{
    return buttons_[static_cast<std::size_t>(which)];
}

// Applies the same base rule as drawPages, then lets the client decide. Pages outside the limits
// are refused before the client is asked, and info_ then keeps the state of the previous query.
bool PrintPreview::prepare(int page, DrawContext& dc)
{
    if (page < info_.minPage || page > kPageBound ||
        (info_.lastPageKnown() && page > info_.maxPage))
        return false;
    info_.currentPage = page;
    info_.continuePrinting = info_.lastPageKnown() || page == info_.minPage;
    client_.preparePage(dc, info_);
    return info_.continuePrinting;
}

bool PrintPreview::hasPage(int page)
{
    // Asking prepares the page on the measuring image, so the client's preparePage runs again for
    // each query and must give the same answer when a page is repeated or asked out of order.
    ImageContext dc(measure_, MapMode::TenthMillimetres);
    return prepare(page, dc);
}

QImage PrintPreview::pageImage(int page)
{
    // Besides testing that the page exists, this leaves info_ and the client prepared for it,
    // which printPage relies on. No other page may be queried in between.
    if (!hasPage(page))
        return QImage();
    QImage image = blankPage(info_.pageWidth, info_.pageHeight, resolution());
    {
        ImageContext dc(image, MapMode::TenthMillimetres);
        client_.printPage(dc, info_);
    }
    return image;
}

bool PrintPreview::drawPage(int page, DrawContext& dc)
{
    // Prepared on the measuring image, not on dc, so the page holds the same content whatever the
    // resolution of the target context.
    if (!hasPage(page))
        return false;
    client_.printPage(dc, info_);
    return true;
}

std::string PrintPreview::statusText() const
{
    // The cast is needed because hasPage is not const: it changes info_ and calls the client.
    const bool second = twoPages_ && const_cast<PrintPreview*>(this)->hasPage(page_ + 1);
    return second ? "Pages " + std::to_string(page_) + "-" + std::to_string(page_ + 1)
                  : "Page " + std::to_string(page_);
}

// The later page queries leave info_.currentPage on a page that may not be shown, so nothing after
// them may use it as the visible page.
void PrintPreview::refresh()
{
    std::vector<QImage> pages;
    QImage first = pageImage(page_);
    if (!first.isNull())
        pages.push_back(first);
    const bool second = twoPages_ && hasPage(page_ + 1);
    if (second)
        pages.push_back(pageImage(page_ + 1));
    view_->setPages(std::move(pages));
    status_->setText(toQString1252(statusText()));
    // Next is enabled only if the page that would come first exists. Showing pages 3 and 4, it
    // asks for page 5.
    button(Button::Next)->setEnabled(hasPage(page_ + (twoPages_ ? 2 : 1)));
    button(Button::Previous)->setEnabled(page_ > info_.minPage);
    button(Button::TwoPages)->setText(toQString1252(twoPages_ ? "&Une page" : "&Deux pages"));
    button(Button::ZoomIn)->setEnabled(zoomStep_ + 1 < kZoomSteps);
    button(Button::ZoomOut)->setEnabled(zoomStep_ > 0);
}

void PrintPreview::nextPage()
{
    const int step = twoPages_ ? 2 : 1;
    if (!hasPage(page_ + step))
        return;
    page_ += step;
    refresh();
}

void PrintPreview::previousPage()
{
    if (page_ <= info_.minPage)
        return;
    // Limited to the first page: from page 2 with two pages shown, going back leads to page 1, not
    // 0.
    page_ = std::max(info_.minPage, page_ - (twoPages_ ? 2 : 1));
    refresh();
}

void PrintPreview::setTwoPages(bool two)
{
    twoPages_ = two;
    refresh();
}

void PrintPreview::zoomIn()
{
    if (zoomStep_ + 1 >= kZoomSteps)
        return;
    ++zoomStep_;
    refresh();
}

void PrintPreview::zoomOut()
{
    if (zoomStep_ <= 0)
        return;
    --zoomStep_;
    refresh();
}

PrintResult PrintPreview::printPages()
{
    PrintResult result;
    // A copy, so that the printer's page size and range do not replace the values the preview
    // draws with.
    PrintInfo run = info_;
    run.preview = false;
    run.direct = false;
    // The dialog starts from the whole document, even if the preview was opened on a later page.
    run.fromPage = info_.minPage;
    run.toPage = 0;
    if (!doPreparePrinting(run)) {
        result.status = PrintResult::Status::Cancelled;
        return result;
    }
    result.target = run.target;
    std::string error;
    PageOutput output(run.target, run.page);
    bool ok = output.begin(&error);
    if (ok) {
        run.pageWidth = output.pageWidth();
        run.pageHeight = output.pageHeight();
        // Only the page loop runs here. The client's run was begun when the preview opened and
        // ends when it closes, so neither beginPrinting nor endPrinting is called for this output.
        result.pages = drawPages(client_, run, output, &error);
        ok = result.pages >= 0;
        if (ok && result.pages == 0) {
            output.abandon();
            result.status = PrintResult::Status::Nothing;
        } else if (ok) {
            ok = output.finish(&error);
            // Set before ok is examined; if finish failed, the block below replaces it with
            // Failed.
            result.status = PrintResult::Status::Printed;
        }
    }
    if (!ok) {
        result.pages = 0;
        result.status = PrintResult::Status::Failed;
        result.error = error;
        showMessage(this, printFailureText(result), MessageButtons::Ok, MessageIcon::Error);
        refresh();  // the pages shown are drawn again for the preview
        return result;
    }
    // Also reached when no page was drawn; a cancelled dialog or a failure leaves the preview
    // open. Closing runs endPrinting, so the client must not be used for this run afterwards.
    closePreview();
    return result;
}

void PrintPreview::finishRun()
{
    // A second close event must not end the client's run again.
    if (ended_)
        return;
    ended_ = true;
    client_.endPrinting(info_);
}

void PrintPreview::closePreview() { close(); }

void PrintPreview::closeEvent(QCloseEvent* event)
{
    finishRun();
    if (theCurrent == this)
        theCurrent = nullptr;
    QWidget::closeEvent(event);
}

void PrintPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: closePreview(); return;
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_PageUp: previousPage(); return;
    default: QWidget::keyPressEvent(event);
    }
}

PrintPreview* openPrintPreview(PrintClient& client, QWidget* owner)
{
    // Closing the open preview first gives its client the endPrinting before the new run's
    // preparePrinting, which matters when both are the same client.
    if (PrintPreview* open = PrintPreview::current())
        open->closePreview();
    PrintInfo info;
    info.preview = true;
    info.owner = owner;
    info.target = runPrinter();
    info.page = runPrintSettings().page;
    if (!client.preparePrinting(info))
        return nullptr;
    // The area comes from printableArea without starting a print job, and it must be known before
    // beginPrinting.
    const Size area = printableArea(info.target, info.page);
    info.pageWidth = area.cx;
    info.pageHeight = area.cy;
    auto* preview = new PrintPreview(client, std::move(info), owner);
    {
        ImageContext dc(preview->measure_, MapMode::TenthMillimetres);
        client.beginPrinting(dc, preview->info_);
    }
    // Only after beginPrinting, because this draws the first page through the client.
    preview->refresh();
    preview->show();
    return preview;
}

} // namespace platform
