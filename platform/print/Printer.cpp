#include "platform/print/Printer.h"

#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// The same value as the preview's measuring resolution, so text measured there fits the pages of a
// PDF; changing one alone could move page breaks.
constexpr int kPdfResolution = 1200;

std::string& standInSetting()
{
    static std::string value;
    return value;
}

// The stand-in for the default printer: "" none set, "none", or a PDF path.
std::string standIn()
{
    // A value set in the program wins over the environment variable. Both are read on each call,
    // so a change takes effect with the next question.
    if (!standInSetting().empty())
        return standInSetting();
    const char* env = std::getenv("SUITE_PRINTER");
    return env ? env : "";
}

// Rounds rather than truncates, so 215.9 mm becomes 2159 even if the floating-point value lies
// slightly below it.
int tenths(double millimetres) { return static_cast<int>(std::lround(millimetres * 10.0)); }

QString qs(const std::string& text) { return QString::fromStdString(text); }

} // namespace

PrintSettings& runPrintSettings()
{
    static PrintSettings settings;
    return settings;
}

void setDefaultPrinterStandIn(const std::string& value) { standInSetting() = value; }

PrintTarget defaultPrinter()
{
    const std::string setting = standIn();
    // The word is reserved: it gives an empty target, as if the system had no printer, and cannot
    // serve as the name of a PDF.
    if (setting == "none")
        return {};
    if (!setting.empty())
        return PrintTarget::pdf(setting);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty())
        return {};
    return PrintTarget::printer(info.printerName().toStdString());
}

PrintTarget runPrinter()
{
    const PrintSettings& settings = runPrintSettings();
    // The default is looked up each time and not stored, so an unset target follows a change of
    // the system's default printer.
    return settings.target.isNone() ? defaultPrinter() : settings.target;
}

std::vector<std::string> printerNames()
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

bool printerExists(const std::string& name)
{
    // An empty name is refused without asking the system.
    return !name.empty() && !QPrinterInfo::printerInfo(qs(name)).isNull();
}

std::string targetText(const PrintTarget& target)
{
    // Target names are held as UTF-8, while messages are built in Windows-1252; this converts for
    // display only. Use target.name itself to open the file or printer.
    return fromQString1252(qs(target.name));
}

std::optional<QPageSize> paperByName(const std::string& name)
{
    static const std::pair<const char*, QPageSize::PageSizeId> kPapers[] = {
        {"A3", QPageSize::A3},         {"A4", QPageSize::A4},       {"A5", QPageSize::A5},
        {"B5", QPageSize::B5},         {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
        {"Executive", QPageSize::Executive}};
    // Case is ignored, so "a4" finds A4, but spaces are not trimmed. An empty or unknown name
    // gives no value, which callers take as no change of paper.
    for (const auto& [paperName, id] : kPapers)
        if (QString::fromLatin1(paperName).compare(qs(name), Qt::CaseInsensitive) == 0)
            return QPageSize(id);
    return std::nullopt;
}

namespace {
// Margins of zero make the whole sheet printable: A4 portrait gives 2100 by 2970 tenths of a
// millimetre, landscape 2970 by 2100.
QPageLayout pdfLayout(const PageSetup& setup)
{
    return QPageLayout(setup.pageSize.value_or(QPageSize(QPageSize::A4)),
                       setup.orientation.value_or(QPageLayout::Portrait), QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}
} // namespace

Size printableArea(const PrintTarget& target, const PageSetup& setup)
{
    // The PDF area is also the answer for an empty target or a printer that does not exist, so a
    // preview can open without a printer.
    QRectF area = pdfLayout(setup).paintRect(QPageLayout::Millimeter);
    if (target.kind == PrintTarget::Kind::Printer && printerExists(target.name)) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(qs(target.name));
        if (setup.pageSize)
            printer.setPageSize(*setup.pageSize);
        if (setup.orientation)
            printer.setPageOrientation(*setup.orientation);
        // The same measure that begin takes from a real printer, so the preview and the print lay
        // out pages of equal size.
        area = printer.pageRect(QPrinter::Millimeter);
    }
    return Size{tenths(area.width()), tenths(area.height())};
}

// ---------------------------------------------------------------- the output

struct PageOutput::Device {
    // A PDF is drawn into memory and written in one piece.
    QBuffer buffer;
    // Declared after the buffer and so destroyed before it: the writer holds a pointer to the
    // buffer and may still write while it is being destroyed.
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPrinter> printer;
    // Null until begin has created one of the two; callers check started_ first.
    QPagedPaintDevice* paged() const
    {
        return pdf ? static_cast<QPagedPaintDevice*>(pdf.get()) : printer.get();
    }
};

PageOutput::PageOutput(PrintTarget target, PageSetup setup)
    : target_(std::move(target)), setup_(std::move(setup)), device_(std::make_unique<Device>())
{
}

// An output left without finish, for example after an error, is discarded here; after finish this
// does nothing.
PageOutput::~PageOutput() { abandon(); }

bool PageOutput::begin(std::string* error)
{
    // Replacing the device drops a half-opened buffer or printer. started_ is still false, so
    // later calls to newPage and finish fail and abandon does nothing.
    auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason;
        device_ = std::make_unique<Device>();
        return false;
    };
    if (target_.isNone())
        return fail("aucune imprimante");

    if (target_.isPdf()) {
        // The path is checked now so that a bad one is reported before the client draws anything,
        // although the file is written only in finish.
        const QFileInfo file(qs(target_.name));
        const QFileInfo folder(file.absolutePath());
        if (target_.name.empty() || file.isDir())
            return fail("ce n'est pas un nom de fichier");
        if (!folder.isDir())
            return fail("le dossier n'existe pas");
        if (!folder.isWritable() || (file.exists() && !file.isWritable()))
            return fail("\xE9" "criture refus\xE9" "e");
        if (!device_->buffer.open(QIODevice::WriteOnly))
            return fail("m\xE9moire insuffisante");
        device_->pdf = std::make_unique<QPdfWriter>(&device_->buffer);
        QPdfWriter& pdf = *device_->pdf;
        pdf.setResolution(kPdfResolution);
        pdf.setCreator(title_.empty() ? QStringLiteral("Mavix") : toQString1252(title_));
        // Without a title the file name serves, less its last extension: "a.b.pdf" gives "a.b".
        pdf.setTitle(title_.empty() ? file.completeBaseName() : toQString1252(title_));
        pdf.setPageLayout(pdfLayout(setup_));
    } else {
        if (!printerExists(target_.name))
            return fail("cette imprimante n'existe pas");
        // Name, paper and orientation are set before the painter begins, since a printer does not
        // take all changes once its job is running.
        device_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrinter& printer = *device_->printer;
        printer.setPrinterName(qs(target_.name));
        if (!title_.empty())
            printer.setDocName(toQString1252(title_));
        if (!printer.isValid())
            return fail("cette imprimante n'est pas utilisable");
        if (setup_.pageSize)
            printer.setPageSize(*setup_.pageSize);
        if (setup_.orientation)
            printer.setPageOrientation(*setup_.orientation);
    }

    QPagedPaintDevice* device = device_->paged();
    if (!painter_.begin(device))
        return fail(target_.isPdf() ? "le PDF ne peut pas \xEAtre cr\xE9\xE9"
                                    : "l'imprimante refuse le travail");
    // From here on a job is open and must be closed by finish or abandon.
    started_ = true;
    resolution_ = device->logicalDpiX();
    const QPageLayout layout = device->pageLayout();
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    pageWidth_ = tenths(paint.width());
    pageHeight_ = tenths(paint.height());
    paperPixels_ = layout.fullRectPixels(resolution_);
    printablePixels_ = layout.paintRectPixels(resolution_);
    // A printer reports its own printable area, and these values replace the ones taken from the
    // layout above.
    if (device_->printer) {
        const QRectF page = device_->printer->pageRect(QPrinter::Millimeter);
        pageWidth_ = tenths(page.width());
        pageHeight_ = tenths(page.height());
        paperPixels_ = device_->printer->paperRect(QPrinter::DevicePixel).toRect();
        printablePixels_ = device_->printer->pageRect(QPrinter::DevicePixel).toRect();
    }
    return true;
}

bool PageOutput::newPage()
{
    if (!started_)
        return false;
    return device_->paged()->newPage();
}

bool PageOutput::finish(std::string* error)
{
    if (!started_) {
        if (error)
            *error = "rien \xE0 imprimer";
        return false;
    }
    // Cleared first, so that the destructor's abandon leaves a finished or failed job alone.
    started_ = false;
    // The painter must end before the device it paints on is destroyed below.
    const bool ended = painter_.end();
    if (device_->pdf) {
        device_->pdf.reset();  // the writer completes the document into the buffer
        device_->buffer.close();
        std::string reason;
        // A reference into the buffer, valid only until device_ is replaced, so the file is
        // written before that.
        const QByteArray& bytes = device_->buffer.data();
        // If the painter did not end properly, nothing is written and reason stays empty, which
        // selects the general message below.
        if (!ended || !writeFileAtomic(target_.name, std::string_view(bytes.constData(),
                                                                      std::size_t(bytes.size())),
                                       &reason)) {
            if (error)
                *error = reason.empty() ? std::string("erreur d'\xE9" "criture")
                                        : fromQString1252(qs(reason));
            device_ = std::make_unique<Device>();
            return false;
        }
    } else if (!ended) {
        if (error)
            *error = "l'imprimante a refus\xE9 le travail";
        device_ = std::make_unique<Device>();
        return false;
    }
    device_ = std::make_unique<Device>();
    return true;
}

void PageOutput::abandon()
{
    if (!started_)
        return;
    started_ = false;
    // Aborting comes before the painter ends, because ending it would complete the job and send
    // the pages.
    if (device_->printer)
        device_->printer->abort();
    if (painter_.isActive())
        painter_.end();
    // Comes last because the painter refers to the device until it has ended. For a PDF this
    // throws away the buffered pages.
    device_ = std::make_unique<Device>();
}

} // namespace platform
