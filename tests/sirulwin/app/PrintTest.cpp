// The window printed as it is shown into the default printer's PDF stand-in: its values
// and the date and time in the tool bar, without its buttons; afterwards the tool bar as
// it was. Without a printer a box says so.
#include "SirulHarness.h"

#include "PdfText.h"

#include "platform/base/Clock.h"
#include "platform/base/DateFormat.h"
#include "platform/print/Printer.h"

#include <QFile>
#include <QWidget>

#include <algorithm>
#include <cctype>

using platform::Answer;

namespace {

std::string withoutBlanks(std::string s)
{
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
    return s;
}

// Pixels of the read button's green arrow inside a rectangle of a picture.
int arrowPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 100 && c.red() < 60 && c.blue() < 60)
                ++n;
        }
    return n;
}

TEST_F(SirulTest, TheWindowIsPrintedAsShownWithTheDateAndTime)
{
    const std::string pdf = path("window.pdf");
    platform::setDefaultPrinterStandIn(pdf);
    platform::setShortDateFormat("dd.MM.yyyy");
    platform::Clock::setFixed(platform::fromLocalTime(2024, 3, 15, 18, 5, 9));
    TSr& s = start();
    platform::FormDriver d = driver();
    exchange("ReadBtn");
    s.show();
    const QWidget* button = s.control("ReadBtn");
    const QRect buttonArea(button->mapTo(s.window(), QPoint(0, 0)), button->size());
    EXPECT_GT(arrowPixels(d.grab(), buttonArea), 0);

    d.click("PrintBtn");
    platform::Clock::clearFixed();
    platform::setDefaultPrinterStandIn("");
    platform::setShortDateFormat("");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    // The texts in their drawing order, blanks aside (they come as positioned words).
    const std::string text = withoutBlanks(
        pdftest::run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                   QString::fromStdString(pdf), QStringLiteral("-")}));
    for (const char* shown : {"15.03.2024 18:05:09", "50 bar", "1.50 bar", "4 h", "low (1.75 l/min O2)", "Tank reserve",
                              "Breath warning", "123", "Battery", "100%", "28.1 % O2", "15.5", "43.9 % O2"})
        EXPECT_NE(text.find(withoutBlanks(shown)), std::string::npos) << shown << "\n" << text;
    // Drawn at the screen's size: the buttons' place is empty on the page.
    const QImage page = pdftest::render(pdf, 1, s.window()->logicalDpiX());
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(arrowPixels(page, buttonArea.adjusted(-2, -2, 2, 2)), 0);
    EXPECT_GT(arrowPixels(page, QRect(QPoint(0, 0), s.window()->size())), 0) << "the battery's green is there";

    EXPECT_EQ(d.text("Panel1"), "");
    for (const char* b : {"ReadBtn", "WriteBtn", "WakeUpBtn", "PrintBtn"})
        EXPECT_TRUE(d.isVisible(b)) << b;
    EXPECT_TRUE(d.isEnabled("WriteBtn"));
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SirulTest, WithoutAPrinterABoxSaysSo)
{
    platform::setDefaultPrinterStandIn("none");
    start();
    script.answerMessage(Answer::Ok);
    driver().click("PrintItem");
    platform::setDefaultPrinterStandIn("");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "No printer is installed.");
    EXPECT_EQ(driver().text("Panel1"), "");
    EXPECT_TRUE(driver().isVisible("PrintBtn"));
}

} // namespace
