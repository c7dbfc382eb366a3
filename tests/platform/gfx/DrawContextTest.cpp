/*
 * Draws small scenes through one drawing interface into images, a PDF page and a call log, then
 * checks single pixels, the extent of the ink or the logged calls. A context keeps the selected
 * pen, brush, font and modes for the calls that follow. In paper mode units are 0.1 mm and y grows
 * upward, so points on the page have negative y; in pixel mode y grows downward. Many tests draw
 * in an inner block, so the context is gone before its image is examined.
 */
#include "platform/gfx/PainterContext.h"
#include "platform/gfx/RecordingContext.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

// Carries full alpha, so pixels must have theirs set before they are compared with it.
constexpr QRgb kWhite = 0xFFFFFFFF;

// The smallest rectangle holding every pixel that is not white.
std::optional<QRect> inkBox(const QImage& image)
{
    // Starts as an inside-out box, so the first inked pixel sets all four sides. If none is found,
    // right stays -1, which marks a blank image.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    // A QRect made from two corners includes both, so a single inked pixel at (3, 4) gives a box
    // of 1 x 1.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Sets the alpha byte to opaque, as qRgb does, so that comparisons depend on the colour and not on
// the image format.
QRgb px(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000;
}

} // namespace

TEST(PaperMapping, MillimetrePointsLandAtTenTimesTheirValueWithYDownThePage)
{
    QImage page = makePageImage(100, 100);  // one pixel per 0.1 mm
    {
        ImageContext dc(page, MapMode::TenthMillimetres);
        // The point 20 mm from the left, 30 mm below the top: (200, -300).
        dc.setPixel(200, -300, rgb(255, 0, 0));
        // A horizontal line 10 mm down from x 10 mm to 30 mm, 0.1 mm wide.
        dc.selectPen(Pen::solid(0, 1));
        dc.moveTo(100, -100);
        dc.lineTo(300, -100);
        // A 1 mm pen is ten pixels of a 254-dpi page.
        dc.selectPen(Pen::solid(0, 10));
        dc.moveTo(500, -800);
        dc.lineTo(700, -800);
        // The mapping turns the sign of y: -300 in the page's units is device row 300, and back
        // again.
        EXPECT_EQ(dc.toDevice(Point{200, -300}), QPoint(200, 300));
        EXPECT_EQ(dc.toLogical(QPoint(200, 300)), (Point{200, -300}));
    }
    EXPECT_EQ(px(page, 200, 300), qRgb(255, 0, 0));
    EXPECT_EQ(px(page, 200, 301), kWhite);
    EXPECT_EQ(px(page, 150, 100), qRgb(0, 0, 0));
    // The rows above and below stay white, so a pen of width 1 covers one pixel row.
    EXPECT_EQ(px(page, 150, 99), kWhite);
    EXPECT_EQ(px(page, 150, 101), kWhite);
    int thick = 0;
    // Counts black rows at x 600, the middle of the line. Ten rows cannot lie evenly around row
    // 800, so the count is checked and not where they begin.
    for (int y = 780; y < 820; ++y) thick += px(page, 600, y) == qRgb(0, 0, 0);
    EXPECT_EQ(thick, 10);
}

TEST(PaperMapping, ScalesToTheDeviceResolution)
{
    QImage page = makeBitmap(600, 600);
    // 300 / 0.0254 is 11811.02, and the image stores the whole number, which is slightly under 300
    // dots an inch. The expected 300 and 600 are therefore reached by rounding; cutting would give
    // 299 and 599.
    page.setDotsPerMeterX(11811);  // 300 dots an inch
    page.setDotsPerMeterY(11811);
    ImageContext dc(page, MapMode::TenthMillimetres);
    // 25.4 mm = 1 inch = 300 pixels.
    EXPECT_EQ(dc.toDevice(Point{254, -508}), QPoint(300, 600));
}

TEST(PaperMapping, TextStandsBelowItsAnchorAndIsNotMirrored)
{
    // The same 30-pixel text drawn on the page (anchor 50 mm, 40 mm) and on a screen image
    // (anchor 500, 400) gives the same pixels: on paper the text runs down the page from
    // its anchor exactly as on screen.
    const Font font = Font::cell("Arial", 30);
    // 120 x 80 mm at ten pixels a millimetre is 1200 x 800, the size of the screen image, so the
    // two can be compared pixel by pixel.
    QImage page = makePageImage(120, 80);
    QImage screen = makeBitmap(1200, 800);
    Size extent;
    {
        ImageContext dc(page, MapMode::TenthMillimetres);
        dc.selectFont(font);
        dc.setBkMode(BkMode::Transparent);
        // The literal is split after \xE9 because the e that follows would be read as one more hex
        // digit.
        dc.textOut(500, -400, "Plong\xE9" "e 12");
        extent = dc.textExtent("Plong\xE9" "e 12");
    }
    {
        ImageContext dc(screen, MapMode::Pixels);
        dc.selectFont(font);
        dc.setBkMode(BkMode::Transparent);
        dc.textOut(500, 400, "Plong\xE9" "e 12");
    }
    const auto box = inkBox(page);
    ASSERT_TRUE(box.has_value());
    EXPECT_GE(box->left(), 500);
    // A few pixels are allowed for the blank space a font leaves to the left of its first letter.
    EXPECT_LE(box->left(), 505);
    EXPECT_GE(box->top(), 400);
    EXPECT_LE(box->bottom(), 400 + extent.cy);
    EXPECT_GT(extent.cx, 60);
    EXPECT_GT(extent.cy, 25);
    // QImage's == treats images of different formats as unequal, so both are brought to one format
    // first.
    EXPECT_EQ(page.convertToFormat(QImage::Format_RGB32),
              screen.convertToFormat(QImage::Format_RGB32));
}

TEST(PaperMapping, CentredAndRightAnchorsOnPaper)
{
    const Font font = Font::cell("Arial", 40);
    // The anchor stays at x 500 while the alignment changes, so the ink must lie around it for
    // Center and end at it for Right.
    for (TextAlign align : {TextAlign::Center, TextAlign::Right}) {
        QImage page = makePageImage(100, 40);
        Size extent;
        {
            ImageContext dc(page, MapMode::TenthMillimetres);
            dc.selectFont(font);
            dc.setBkMode(BkMode::Transparent);
            dc.setTextAlign(align);
            dc.textOut(500, -100, "HHHH");
            extent = dc.textExtent("HHHH");
        }
        const auto box = inkBox(page);
        ASSERT_TRUE(box.has_value());
        if (align == TextAlign::Center) {
            // H looks the same from both sides, so the middle of its ink is close to the middle of
            // the text.
            EXPECT_NEAR((box->left() + box->right()) / 2.0, 500, 3);
        } else {
            EXPECT_LE(box->right(), 500);
            // The last letter may stop a little short of the anchor, by the blank space at its
            // right side.
            EXPECT_GE(box->right(), 494);
        }
        EXPECT_GE(box->top(), 100);
        EXPECT_LE(box->bottom(), 100 + extent.cy);
    }
}

TEST(PaperMapping, PdfPageAtTenthMillimetresPlacesTextWhereItsAnchorIs)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("page.pdf");
    {
        // The painter is destroyed before the writer at the end of this block, which completes the
        // file. pdftotext must not start earlier.
        QPdfWriter writer(pdf);
        // At 254 dots an inch one device unit is 0.1 mm, the same as one logical unit.
        writer.setResolution(254);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Without margins the origin is the corner of the sheet, from which pdftotext measures
        // too; a margin would shift the word.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        PainterContext dc(painter, MapMode::TenthMillimetres);
        dc.selectFont(Font::points("Arial", 10));
        dc.textOut(500, -800, "Carnet");  // 50 mm from the left, 80 mm down
    }
    QProcess proc;
    proc.start(pdftotext, {"-bbox", pdf, "-"});
    // A failed start or a run of more than 20 seconds ends the test here, before any output is
    // read.
    ASSERT_TRUE(proc.waitForFinished(20000));
    const QString out = QString::fromUtf8(proc.readAllStandardOutput());
    // <word xMin="..." yMin="..." ...>Carnet</word>, in points (1 mm = 72 / 25.4 pt).
    const int at = out.indexOf(">Carnet<");
    ASSERT_GE(at, 0) << out.toStdString();
    const int start = out.lastIndexOf("<word", at);
    const QString tag = out.mid(start, at - start);
    auto attr = [&](const char* name) {
        // Steps over the name, the equals sign and the opening quote: for xMin that is 4 + 2
        // characters. The value then runs up to the next quote.
        const int p = tag.indexOf(QString(name) + "=\"") + int(strlen(name)) + 2;
        return tag.mid(p, tag.indexOf('"', p) - p).toDouble();
    };
    const double mm = 72.0 / 25.4;
    // 50 mm is 141.7 points and 80 mm is 226.8. The tolerance leaves room for the space around the
    // letters.
    EXPECT_NEAR(attr("xMin"), 50 * mm, 1.5);
    EXPECT_NEAR(attr("yMin"), 80 * mm, 2.0);
    EXPECT_GT(attr("yMax"), attr("yMin"));
}

TEST(InvertRasterOp, DrawingACursorTwiceRestoresTheImage)
{
    QImage image = makeBitmap(120, 80, rgb(0x20, 0x80, 0xC0));
    {
        ImageContext dc(image);
        dc.fillRect(Rect{10, 10, 60, 50}, rgb(255, 255, 0));
        dc.selectPen(Pen::solid(rgb(255, 0, 0), 2));
        dc.moveTo(0, 0);
        dc.lineTo(119, 79);
    }
    const QImage before = image.copy();
    ImageContext dc(image);
    // The mode stays on for both calls of cursor; the second call undoes the first because
    // inverting twice gives back the old value.
    dc.setRasterOp(RasterOp::Invert);
    dc.selectPen(Pen::solid(rgb(0, 255, 0)));  // the colour does not matter
    // The two lines cross at (40, 30). One call inverts that pixel twice and so leaves it as it
    // was, and the second call does the same, so it too ends unchanged.
    auto cursor = [&] {
        dc.moveTo(40, 79);
        dc.lineTo(40, 0);
        dc.moveTo(0, 30);
        dc.lineTo(119, 30);
    };
    cursor();
    EXPECT_EQ(px(image, 40, 20), qRgb(0, 0, 0xFF));           // yellow inverted
    // Each channel becomes 255 minus itself: 0x20 gives 0xDF, 0x80 gives 0x7F and 0xC0 gives 0x3F.
    EXPECT_EQ(px(image, 40, 70), qRgb(0xDF, 0x7F, 0x3F));     // background inverted
    EXPECT_EQ(px(image, 90, 30), qRgb(0xDF, 0x7F, 0x3F));
    EXPECT_NE(image, before);
    cursor();
    EXPECT_EQ(image, before);
}

TEST(XorRasterOp, ThePenColourIsCombinedWithEachPixelAndTwiceRestores)
{
    QImage image = makeBitmap(60, 40, rgb(0x20, 0x80, 0xC0));
    {
        ImageContext dc(image);
        dc.fillRect(Rect{0, 0, 30, 40}, rgb(255, 255, 255));
    }
    const QImage before = image.copy();
    ImageContext dc(image);
    dc.setRasterOp(RasterOp::Xor);
    // Xor with 0 keeps red, and xor with 0xFF flips green and blue: the background 20 80 C0 turns
    // into 20 7F 3F.
    dc.selectPen(Pen::solid(rgb(0x00, 0xFF, 0xFF)));  // cyan
    auto line = [&] {
        dc.moveTo(0, 20);
        // The end point x 60 lies just outside the image; lines leave their end out, so the whole
        // row from 0 to 59 is drawn.
        dc.lineTo(60, 20);
    };
    line();
    EXPECT_EQ(px(image, 10, 20), qRgb(0xFF, 0x00, 0x00));  // white xor cyan
    EXPECT_EQ(px(image, 40, 20), qRgb(0x20, 0x7F, 0x3F));  // background xor cyan
    EXPECT_EQ(px(image, 40, 19), qRgb(0x20, 0x80, 0xC0));
    line();
    EXPECT_EQ(image, before);
}

TEST(DottedPen, SetsEveryOtherPixelOfALine)
{
    QImage image = makeBitmap(40, 10);
    {
        ImageContext dc(image);
        dc.selectPen(Pen::dotted(rgb(255, 0, 255)));
        dc.moveTo(0, 5);
        dc.lineTo(40, 5);
    }
    int set = 0;
    for (int x = 0; x < 40; ++x) {
        const bool on = px(image, x, 5) == qRgb(255, 0, 255);
        set += on ? 1 : 0;
        if (x > 0) {
            // Neighbours must differ, which proves strict alternation without fixing which pixel
            // comes first.
            EXPECT_NE(on, px(image, x - 1, 5) == qRgb(255, 0, 255)) << x;
        }
    }
    EXPECT_EQ(set, 20);
    // The box is 39 wide, not 40, so the dots sit on even columns: 0 is set, 38 is the last one
    // and 39 is blank.
    EXPECT_EQ(inkBox(image), QRect(0, 5, 40, 1).adjusted(0, 0, -1, 0));
    RecordingContext rec;
    // This colour reads the same with red and blue exchanged, so the expected text does not depend
    // on the byte order.
    rec.selectPen(Pen::dotted(0xFF00FF));
    rec.moveTo(0, 0);
    rec.lineTo(5, 0);
    EXPECT_EQ(describe(rec.calls().back()), "LineTo 0,0 5,0 pen=dot/1/#ff00ff");
}

TEST(PixelResolution, FontsByPointsTakeTheDevicesDotsAnInch)
{
    QImage page = makeBitmap(600, 200);
    Size screen, printer;
    {
        ImageContext dc(page);
        dc.selectFont(Font::points("Arial", 9));
        screen = dc.textExtent("Kovena");
        // With no resolution given, pixel mode works at 96 dots an inch.
        EXPECT_EQ(dc.unitsPerInch(), 96);
    }
    {
        ImageContext dc(page, MapMode::Pixels, 300);
        EXPECT_EQ(dc.unitsPerInch(), 300);
        // The height is given in tenths of a point: 9 * 300 / 72 is 37.5, rounded up to 38.
        EXPECT_EQ(dc.logicalPointHeight(90), 38);  // 9 points at 300 dpi: 37.5 pixels
        dc.selectFont(Font::points("Arial", 9));
        printer = dc.textExtent("Kovena");
        dc.textOut(0, 0, "Kovena");
    }
    // 300 / 96 is 3.125. Text sizes are whole pixels, so the ratio can only come near it.
    EXPECT_NEAR(double(printer.cx) / screen.cx, 300.0 / 96, 0.25);
    EXPECT_NEAR(double(printer.cy) / screen.cy, 300.0 / 96, 0.25);
    const std::optional<QRect> ink = inkBox(page);
    ASSERT_TRUE(ink);
    EXPECT_GT(ink->height(), 25);  // capitals of about 27 pixels
    RecordingContext rec(MapMode::Pixels, 600);
    rec.selectFont(Font::points("Arial", 12));
    // 12 points at 600 dots an inch are 12 * 600 / 72 = 100 pixels, which the recording context
    // reports as the text height.
    EXPECT_EQ(rec.textExtent("ab").cy, 100);
}

TEST(ScreenMapping, FillsAndOutlinesExcludeTheRightAndBottomEdges)
{
    QImage image = makeBitmap(40, 40);
    {
        ImageContext dc(image);
        // Right 6 and bottom 5 are not drawn, so columns 2 to 5 and rows 2 to 4 are filled.
        dc.fillRect(Rect{2, 2, 6, 5}, 0);  // 4 x 3 pixels
        dc.selectPen(Pen::solid(rgb(255, 0, 0)));
        dc.selectBrush(Brush::solid(rgb(0, 0, 255)));
        dc.rectangle(Rect{10, 10, 20, 16});
        // A one-pixel line stops short of its end point, so joined lines meet once.
        dc.selectPen(Pen::solid(0));
        dc.moveTo(0, 30);
        dc.lineTo(10, 30);
        dc.lineTo(10, 39);
        // The current position is the end point given, although that pixel is not drawn; the next
        // line would start on it.
        EXPECT_EQ(dc.currentPosition(), (Point{10, 39}));
    }
    EXPECT_EQ(px(image, 9, 30), qRgb(0, 0, 0));
    EXPECT_EQ(px(image, 10, 30), qRgb(0, 0, 0));  // drawn as the start of the second line
    EXPECT_EQ(px(image, 10, 38), qRgb(0, 0, 0));
    EXPECT_EQ(px(image, 10, 39), kWhite);
    // Cuts out the corner holding the filled rectangle, because the other figures would widen the
    // ink box.
    EXPECT_EQ(inkBox(image.copy(0, 0, 9, 9)), QRect(2, 2, 4, 3));
    EXPECT_EQ(px(image, 10, 10), qRgb(255, 0, 0));
    // The outline lies inside the rectangle: with right 20 and bottom 16, its last column is 19
    // and its last row 15.
    EXPECT_EQ(px(image, 19, 15), qRgb(255, 0, 0));
    EXPECT_EQ(px(image, 20, 15), kWhite);
    EXPECT_EQ(px(image, 19, 16), kWhite);
    EXPECT_EQ(px(image, 15, 13), qRgb(0, 0, 255));
}

TEST(ScreenMapping, OnePixelLinesLeaveOutTheirEndWhicheverWayTheyRun)
{
    struct Case {
        Point from, to;
    };
    const Case cases[] = {
        {{5, 5}, {15, 5}},   {{15, 8}, {5, 8}},    // right, left
        {{5, 10}, {5, 20}},  {{8, 20}, {8, 10}},   // down, up
        {{20, 5}, {30, 10}}, {{30, 20}, {20, 15}}, // shallow, both ways
        {{20, 25}, {25, 35}}, {{30, 35}, {25, 25}}, // steep, both ways
        {{35, 5}, {36, 5}},  {{38, 6}, {37, 6}},   // one pixel long
    };
    for (const Case& c : cases) {
        QImage image = makeBitmap(40, 40);
        {
            ImageContext dc(image);
            dc.selectPen(Pen::solid(0));
            dc.moveTo(c.from.x, c.from.y);
            dc.lineTo(c.to.x, c.to.y);
        }
        // A line has one pixel for each step along its longer axis. From (20, 5) to (30, 10) that
        // is max(10, 5) = 10; with its end point it would be 11.
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        int inked = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                inked += px(image, x, y) == qRgb(0, 0, 0);
        // Names the line in the message, as all cases fail at the same checks.
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x
                                        << "," << c.to.y);
        EXPECT_EQ(px(image, c.from.x, c.from.y), qRgb(0, 0, 0));
        EXPECT_EQ(px(image, c.to.x, c.to.y), kWhite);
        EXPECT_EQ(inked, steps);
    }
}

TEST(ScreenMapping, FiguresOutlineWithThePenAndFillWithTheBrush)
{
    QImage image = makeBitmap(100, 60);
    {
        ImageContext dc(image);
        dc.selectPen(Pen::solid(rgb(255, 0, 0)));
        dc.selectBrush(Brush::solid(rgb(0, 0, 255)));
        // An odd size of 41 gives a true centre pixel at (20, 20) and puts the top of the curve at
        // (20, 0).
        dc.ellipse(Rect{0, 0, 41, 41});
        dc.selectBrush(Brush::null());
        dc.ellipse(Rect{50, 0, 91, 41});  // outline only
        dc.selectPen(Pen::null());
        dc.selectBrush(Brush::solid(0));
        dc.ellipse(Rect{0, 44, 11, 55});  // inside only
        dc.selectPen(Pen::solid(rgb(0, 128, 0)));
        // Two strokes that are neither closed nor filled: (65, 50) and (75, 50) lie on them, while
        // (70, 45), on the straight way between the ends, stays white although a solid brush is
        // selected.
        const Point zigzag[] = {{60, 45}, {70, 55}, {80, 45}};
        dc.polyline(zigzag);
    }
    EXPECT_EQ(px(image, 20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(px(image, 20, 0), qRgb(255, 0, 0));
    EXPECT_EQ(px(image, 2, 2), kWhite);  // outside the curve in the corner
    EXPECT_EQ(px(image, 70, 20), kWhite);
    EXPECT_EQ(px(image, 70, 0), qRgb(255, 0, 0));
    EXPECT_EQ(px(image, 5, 49), qRgb(0, 0, 0));
    EXPECT_EQ(px(image, 65, 50), qRgb(0, 128, 0));
    EXPECT_EQ(px(image, 75, 50), qRgb(0, 128, 0));
    EXPECT_EQ(px(image, 70, 45), kWhite);
}

TEST(ScreenMapping, PointSizesAreFor96DotsAnInchWhateverTheImage)
{
    QImage plain = makeBitmap(200, 50);
    QImage fine = makeBitmap(200, 50);
    // In pixel mode the image's own resolution must not count; in TenthMillimetres mode the same
    // setting decides the scale.
    fine.setDotsPerMeterX(23622);  // 600 dpi
    fine.setDotsPerMeterY(23622);
    Size a, b;
    {
        ImageContext dc(plain);
        dc.selectFont(Font::points("Arial", 8));
        a = dc.textExtent("100");
        // 8 points at 96 dots an inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
        EXPECT_EQ(dc.logicalPointHeight(80), 11);
    }
    {
        ImageContext dc(fine);
        dc.selectFont(Font::points("Arial", 8));
        b = dc.textExtent("100");
    }
    EXPECT_EQ(a, b);
    // A line of text can be somewhat taller than its point size, by an amount that depends on the
    // font, hence a range.
    EXPECT_GE(a.cy, 11);
    EXPECT_LE(a.cy, 14);
}

TEST(ScreenMapping, OpaqueTextFillsItsCellWithTheBackgroundColour)
{
    for (BkMode mode : {BkMode::Opaque, BkMode::Transparent}) {
        QImage image = makeBitmap(100, 40);
        Size extent;
        {
            ImageContext dc(image);
            dc.selectFont(Font::points("Arial", 8));
            dc.setBkMode(mode);
            dc.setBkColor(rgb(0xC0, 0xFF, 0xFF));
            dc.setTextColor(rgb(255, 0, 0));
            dc.textOut(10, 10, "x");
            extent = dc.textExtent("x");
        }
        // The cell's top left corner lies above the small x, so it shows the background and no
        // ink.
        const QRgb corner = px(image, 10, 10);
        EXPECT_EQ(corner, mode == BkMode::Opaque ? qRgb(0xC0, 0xFF, 0xFF) : kWhite);
        // The first row under the cell stays white in both modes: the fill is as high as
        // textExtent says and no higher.
        EXPECT_EQ(px(image, 10, 10 + extent.cy), kWhite);
    }
}

TEST(ScreenMapping, ArcsAndPiesRunCounterClockwiseOnScreenAndPaper)
{
    // The quarter from 3 o'clock to 12 o'clock, on screen and on paper alike.
    for (MapMode mode : {MapMode::Pixels, MapMode::TenthMillimetres}) {
        // 10 mm give 100 pixels, so both modes draw on the same pixels and share the checks below.
        QImage image = makePageImage(10, 10);  // 100 x 100 pixels
        {
            ImageContext dc(image, mode);
            const int s = mode == MapMode::Pixels ? 1 : -1;  // y of paper runs up
            dc.selectPen(Pen::null());
            dc.selectBrush(Brush::solid(0));
            // The two points give directions from the centre: the first to the right edge, the
            // second to the top. Run the other way round, the pie would fill the other three
            // quarters instead.
            dc.pie(Rect{0, 0, 100, s * 100}, Point{100, s * 50}, Point{50, 0});
        }
        EXPECT_EQ(px(image, 75, 25), qRgb(0, 0, 0));  // upper right quarter filled
        EXPECT_EQ(px(image, 25, 25), kWhite);
        EXPECT_EQ(px(image, 25, 75), kWhite);
        EXPECT_EQ(px(image, 75, 75), kWhite);
    }
}

TEST(OffscreenBitmap, IsCopiedInOnePieceAtItsPoint)
{
    QImage chart = makeBitmap(30, 20, rgb(0, 0x80, 0));
    {
        ImageContext dc(chart);
        // Marks in two opposite corners show a copy that is shifted, cut off or turned over.
        dc.setPixel(0, 0, rgb(255, 0, 0));
        dc.setPixel(29, 19, rgb(0, 0, 255));
    }
    QImage window = makeBitmap(100, 100);
    {
        ImageContext dc(window);
        dc.drawImage(40, 50, chart);
    }
    EXPECT_EQ(window.copy(40, 50, 30, 20), chart);
    EXPECT_EQ(px(window, 39, 50), kWhite);
    // The copy covers columns 40 to 69, so 39 and 70 are the nearest pixels outside it.
    EXPECT_EQ(px(window, 70, 69), kWhite);
}

TEST(RecordingContext, LogsCallsInLogicalUnitsWithTheirState)
{
    RecordingContext dc(MapMode::TenthMillimetres);
    {
        // Restores pen, font and alignment at the end of the block, which the checks right after
        // it rely on.
        DrawStateSaver saver(dc);
        dc.selectPen(Pen::solid(rgb(0, 0, 255), 3));
        dc.moveTo(100, -200);
        dc.lineTo(300, -200);
        dc.setTextAlign(TextAlign::Center);
        dc.selectFont(Font::points("Arial", 6));
        dc.textOut(150, -250, "RBT");
        // 6 points are 6 * 254 / 72 = 21.2 units, kept as 21. The width counts 10 for each of the
        // three letters.
        EXPECT_EQ(dc.textExtent("RBT"), (Size{3 * 10, 21}));  // 6 pt = 21 tenths of a mm
    }
    EXPECT_EQ(dc.pen(), Pen{});
    EXPECT_EQ(dc.state().align, TextAlign::Left);

    const auto lines = dc.find(DrawCall::Op::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    // The start point is logged with the line, taken from the moveTo before it, so an entry can be
    // read without the earlier calls.
    EXPECT_EQ(lines[0].args, (std::vector<int>{100, -200, 300, -200}));
    // The entry holds the state at the time of the call; the context itself has gone back to its
    // default pen by now.
    EXPECT_EQ(lines[0].state.pen, Pen::solid(rgb(0, 0, 255), 3));
    const DrawCall* text = dc.findText("RBT");
    // findText gives null when no such text was drawn, so the test must stop here before using the
    // pointer.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->args, (std::vector<int>{150, -250}));
    EXPECT_EQ(text->state.align, TextAlign::Center);
    // The colour is printed with blue first: rgb(0, 0, 255) appears as #ff0000.
    EXPECT_EQ(describe(lines[0]), "LineTo 100,-200 300,-200 pen=solid/3/#ff0000");
}
