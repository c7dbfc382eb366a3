/*
 * Runs a print job over a PageOutput, which supplies the painter, and a PainterContext that draws
 * on it. begin opens both, newPage moves on under the same canvas, and end or abort closes them. A
 * live canvas_ is what marks a job as running.
 */
#include "platform/print/DirectPrintJob.h"

#include "platform/gfx/PainterContext.h"

namespace platform {

DirectPrintJob::DirectPrintJob(PrintTarget target, PageSetup setup)
    : output_(std::make_unique<PageOutput>(std::move(target), std::move(setup)))
{
}

DirectPrintJob::~DirectPrintJob() { abort(); }

bool DirectPrintJob::begin(std::string* error)
{
    // A job still running is thrown away first, so begin can be called again.
    abort();
    output_->setTitle(title_);
    if (!output_->begin(error))
        return false;
    canvas_ = std::make_unique<PainterContext>(output_->painter(), MapMode::Pixels, output_->resolution());
    page_ = 1;
    return true;
}

bool DirectPrintJob::newPage()
{
    // A failure leaves canvas and page number as they were; end or abort is still due.
    if (!canvas_ || !output_->newPage())
        return false;
    ++page_;
    return true;
}

bool DirectPrintJob::end(std::string* error)
{
    if (!canvas_) {
        if (error)
            *error = "rien \xE0 imprimer";
        return false;
    }
    // The canvas restores the painter's state as it dies, so it must go before the output closes.
    canvas_.reset();
    page_ = 0;
    return output_->finish(error);
}

void DirectPrintJob::abort()
{
    canvas_.reset();
    page_ = 0;
    output_->abandon();
}

DrawContext& DirectPrintJob::canvas() { return *canvas_; }

Size DirectPrintJob::pageSize() const
{
    const QRect r = output_->paperPixels();
    return Size{r.width(), r.height()};
}

Point DirectPrintJob::printingOffset() const
{
    const QRect paper = output_->paperPixels();
    const QRect area = output_->printablePixels();
    return Point{area.left() - paper.left(), area.top() - paper.top()};
}

Size DirectPrintJob::printableSize() const
{
    const QRect r = output_->printablePixels();
    return Size{r.width(), r.height()};
}

int DirectPrintJob::dpiX() const { return output_->resolution(); }

int DirectPrintJob::dpiY() const { return output_->resolution(); }

const PrintTarget& DirectPrintJob::target() const { return output_->target(); }

} // namespace platform
