// What a dialog with a chart needs of the window layer: the mouse over the dialog and
// through its statics, a control image that persists between paints with inverting
// drawing over it, push-like check boxes, and a frame the user sizes and maximizes.
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"

#include "ui_chartdlg.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace platform;

namespace {

const DialogTemplate kChartTemplate = formTemplate<Ui::ChartDlg>(901);

class ChartDlg : public Dialog {
public:
    ChartDlg() : Dialog(kChartTemplate)
    {
        onMouse([this](const MouseInput& in) { inputs.push_back(in); });
        onClicked(202, [this] { exchangeData(true); });
    }
    std::vector<MouseInput> inputs;
    int grid = 0;

protected:
    void exchange(DataExchange& dx) override { dx.check(202, grid); }
};

QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

} // namespace

TEST(ChartDialog, MouseReachesTheDialogThroughItsStaticsInClientCoordinates)
{
    ChartDlg dlg;
    DialogDriver drv(dlg);
    drv.moveMouse(QPoint(5, 5));                       // the dialog itself
    drv.moveMouseOver(200, QPoint(30, 40));            // a label
    drv.moveMouseOver(201, QPoint(1, 2), true);        // a frame, button held
    drv.leftClickOver(200, QPoint(3, 4));
    drv.moveMouseOver(202, QPoint(5, 5));              // a button keeps its mouse
    ASSERT_EQ(dlg.inputs.size(), 4u);
    EXPECT_EQ(dlg.inputs[0].pos, QPoint(5, 5));
    EXPECT_FALSE(dlg.inputs[0].leftHeld);
    EXPECT_EQ(dlg.inputs[1].pos, QPoint(40, 60));
    EXPECT_EQ(dlg.inputs[2].pos, QPoint(221, 22));
    EXPECT_TRUE(dlg.inputs[2].leftHeld);
    EXPECT_EQ(dlg.inputs[3].action, MouseInput::Action::LeftDown);
    EXPECT_EQ(dlg.inputs[3].pos, QPoint(13, 24));
}

TEST(ChartDialog, ControlImagePersistsAndInvertedDrawingOverItStaysUntilReplaced)
{
    ChartDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_TRUE(drv.shownImage(200).isNull());
    dlg.drawOverControl(200, [](DrawContext&) { FAIL() << "no image to draw over"; });

    dlg.setControlImage(200, makeBitmap(200, 120, 0x00FF00));
    auto cursor = [](DrawContext& dc) {
        dc.setRasterOp(RasterOp::Invert);
        dc.moveTo(50, 100);
        dc.lineTo(50, 10);
    };
    dlg.drawOverControl(200, cursor);
    QImage shown = drv.shownImage(200);
    EXPECT_EQ(pixel(shown, 50, 100), 0xFF00FFu);  // inverted green
    EXPECT_EQ(pixel(shown, 50, 11), 0xFF00FFu);
    EXPECT_EQ(pixel(shown, 50, 10), 0x00FF00u);   // the end pixel is left out
    // A paint copies the image; it does not draw the control afresh.
    QImage grabbed = drv.grabControl(200);
    EXPECT_EQ(pixel(grabbed, 50, 50), 0xFF00FFu);
    EXPECT_EQ(pixel(grabbed, 49, 50), 0x00FF00u);
    dlg.drawOverControl(200, cursor);  // twice: gone
    EXPECT_EQ(pixel(drv.grabControl(200), 50, 50), 0x00FF00u);
    dlg.setControlImage(200, makeBitmap(200, 120, 0x0000FF));
    EXPECT_EQ(pixel(drv.grabControl(200), 50, 50), 0xFF0000u);  // 0x0000FF is red
}

TEST(ChartDialog, PushLikeCheckBoxToggles)
{
    ChartDlg dlg;
    DialogDriver drv(dlg);
    drv.click(202);
    EXPECT_TRUE(drv.isChecked(202));
    EXPECT_EQ(dlg.grid, 1);
    drv.click(202);
    EXPECT_EQ(dlg.grid, 0);
}

TEST(ChartDialog, ResizableFrameAppliesAndReturnsItsPlaceMaximizedIncluded)
{
    {
        ChartDlg dlg;
        dlg.makeResizable(true);
        EXPECT_TRUE(dlg.windowFlags() & Qt::WindowMaximizeButtonHint);
        dlg.applyPlace(WindowPlace{QRect(40, 50, 500, 300), false});
        DialogDriver drv(dlg);
        EXPECT_EQ(dlg.place(), (WindowPlace{QRect(40, 50, 500, 300), false}));
        dlg.resize(520, 310);
        EXPECT_EQ(dlg.place().normal.size(), QSize(520, 310));
    }
    ChartDlg dlg;
    dlg.makeResizable(true);
    dlg.applyPlace(WindowPlace{QRect(40, 50, 500, 300), true});
    DialogDriver drv(dlg);
    QApplication::processEvents();
    EXPECT_TRUE(dlg.isMaximized());
    EXPECT_EQ(dlg.place(), (WindowPlace{QRect(40, 50, 500, 300), true}));
    EXPECT_GT(dlg.width(), 500);
}
