// The main view: list lines, field texts and unit labels in both unit systems, the blank
// fields of an empty logbook, selection, line updates, the modified mark, control colours,
// the layout on resize, the preview and the context menu; and the dive data window.

#include "FrameFixture.h"

#include "mavix/ui/DiveDataWnd.h"
#include "platform/base/Cp1252.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

namespace {

using platform::DialogDriver;

TEST_F(FrameTest, ListLinesShowKindNumberDatePlaceAndSite)
{
    FillThree();
    DialogDriver view(View());
    ASSERT_EQ(view.count(1039), 3);
    EXPECT_EQ(view.itemText(1039, 0), "P\t00001\t05.06.07\tMarseille, Planier");
    // No comma without a site.
    EXPECT_EQ(view.itemText(1039, 1), " \t00002\t06.06.07\tAnnecy");
    EXPECT_EQ(view.itemText(1039, 2), "P\t00003\t07.06.07\tCassis, Figuier");
    // The current dive's line is selected.
    EXPECT_EQ(view.selected(1039), 2);
}

TEST_F(FrameTest, FieldsAndUnitLabelsMetricThenImperial)
{
    FillThree();
    theLogbook.m_currentDive = 1;
    DialogDriver view(View());
    View().UpdateView();

    struct Case {
        int id;
        const char* metric;
        const char* imperial;
    };
    const Case cases[] = {
        {1063, "1", "1"},
        {1044, "Marseille", "Marseille"},
        {1045, "Planier", "Planier"},
        {1043, "10:15", "10:15"},
        {1053, "32.0", "105"},
        {1055, "00:42", "00:42"},
        {1062, "Anna", "Anna"},
        {1064, "Belle plong\xE9" "e", "Belle plong\xE9" "e"},
        {1038, "3", "3"},
        // unit labels
        {1364, "m", "ft"}, {1365, "m", "ft"}, {1380, "m", "ft"},
        {1362, "\xB0" "C", "\xB0" "F"}, {1366, "\xB0" "C", "\xB0" "F"},
        {1367, "bar", "psi"}, {1385, "bar", "psi"},
        {1360, "l/min", "cft/min"}, {1361, "l/min", "cft/min"},
        {1363, "l", "cft"}, {1368, "kg", "lb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.text(c.id), c.metric) << "control " << c.id;
    EXPECT_EQ(view.text(1037), "carnet.log");
    EXPECT_FALSE(view.text(1042).empty());

    // Units switch: the labels follow at the next list refill.
    theSettings.m_metric = 0;
    theViewListRefill = 1;
    View().UpdateView();
    for (const Case& c : cases)
        EXPECT_EQ(view.text(c.id), c.imperial) << "control " << c.id;
}

TEST_F(FrameTest, EmptyLogbookShowsBlankFieldsButCountTotalAndPath)
{
    DialogDriver view(View());
    EXPECT_EQ(view.count(1039), 0);
    for (int id : {1063, 1042, 1043, 1044, 1045, 1046, 1053, 1055, 1059, 1060, 1062, 1064, 1065})
        EXPECT_EQ(view.text(id), "") << "control " << id;
    EXPECT_EQ(view.text(1038), "0");
    EXPECT_EQ(view.text(1041), theLogbook.FormatTotalDiveTime());
    EXPECT_EQ(view.text(1037), theLogbook.m_logbookPath);
    EXPECT_FALSE(view.text(1037).empty());

    // Selection and double click do nothing.
    ScriptedEditor editor;
    theLogbook.SetDiveEditor(&editor);
    view.doubleClick(1039, -1);
    EXPECT_EQ(editor.calls, 0);
    EXPECT_EQ(theLogbook.m_currentDive, 0);
}

TEST_F(FrameTest, SelectingALineMakesItsDiveCurrent)
{
    FillThree();
    DialogDriver view(View());
    view.choose(1039, 0);
    EXPECT_EQ(theLogbook.m_currentDive, 1);
    EXPECT_EQ(view.text(1044), "Marseille");
    view.choose(1039, 1);
    EXPECT_EQ(view.text(1044), "Annecy");
    EXPECT_EQ(view.text(1045), "");
}

TEST_F(FrameTest, DoubleClickEditsTheChosenDiveAndUpdatesItsLine)
{
    FillThree();
    ScriptedEditor editor;
    editor.newSite = "Grotte";
    theLogbook.SetDiveEditor(&editor);
    DialogDriver view(View());
    view.doubleClick(1039, 1);
    EXPECT_EQ(editor.calls, 1);
    EXPECT_EQ(editor.lastDive, 2);
    View().UpdateView();
    EXPECT_EQ(view.itemText(1039, 1), " \t00002\t06.06.07\tAnnecy, Grotte");
    EXPECT_EQ(view.text(1045), "Grotte");
}

TEST_F(FrameTest, PendingLineUpdateOfDiveNRedrawsLineNMinusOne)
{
    FillThree();
    DialogDriver view(View());
    theLogbook.m_dives[0].site[0] = '\0';
    View().SetPendingLineUpdate(1);
    View().UpdateView();
    EXPECT_EQ(view.itemText(1039, 0), "P\t00001\t05.06.07\tMarseille");
    EXPECT_EQ(thePendingLineUpdate, 0);
}

TEST_F(FrameTest, ModifiedLogbookShowsStarAfterPathUntilSaved)
{
    FillThree();
    DialogDriver view(View());
    EXPECT_EQ(view.text(1037), "carnet.log");
    DiveRecord rec;
    theLogbook.GetDive(rec, 2);
    rec.diveTime = 50;
    theLogbook.SetDive(rec, 2);
    Pump();
    EXPECT_TRUE(Frame().document()->isModified());
    EXPECT_EQ(view.text(1037), "carnet.log *");
    EXPECT_TRUE(Frame().windowTitle().contains(QStringLiteral(" *")));
    // Saved: the mark goes.
    theLogbook.m_logbookPath = dir.filePath("carnet.log").toStdString();
    ASSERT_TRUE(Frame().document()->onSaveDocument(theLogbook.m_logbookPath));
    Pump();
    EXPECT_EQ(view.text(1037), theLogbook.m_logbookPath);
    EXPECT_FALSE(Frame().windowTitle().contains(QStringLiteral(" *")));
}

TEST_F(FrameTest, PathsShowAsTypedAndNamesThatAreNotUtf8StillOpen)
{
    FillThree();
    // "Été/Plongées.log" typed on this system: UTF-8 in the path, Windows-1252 in the view.
    const std::string folder = dir.path().toStdString() + "/\xC3\x89t\xC3\xA9";
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(folder)));
    const std::string path = folder + "/Plong\xC3\xA9" "es.log";
    ASSERT_TRUE(Frame().document()->doSave(path));
    Pump();
    DialogDriver view(View());
    const std::string shownDir = platform::fromQString1252(dir.path());
    EXPECT_EQ(view.text(1037), shownDir + "/\xC9t\xE9/Plong\xE9" "es.log");
    EXPECT_TRUE(Frame().windowTitle().startsWith(QString::fromUtf8("Plong\xC3\xA9" "es"))) << Frame().windowTitle().toStdString();

    // A name in another encoding keeps its bytes: it is saved, opened and shown, with a
    // replacement mark where its bytes are not UTF-8.
    const std::string raw = dir.path().toStdString() + "/Plong\xE9" "e.log";
    ASSERT_TRUE(theLogbookIo.SaveToPath(raw));
    theLogbook.Reset();
    ASSERT_NE(app->openDocumentFile(raw), nullptr);
    Pump();
    EXPECT_EQ(theLogbook.m_diveCount, 3);
    EXPECT_EQ(Frame().document()->pathName(), raw);
    EXPECT_EQ(view.text(1037), shownDir + "/Plong?e.log");
}

TEST_F(FrameTest, ControlColoursFollowTheProfileKind)
{
    FillThree();
    theLogbook.m_dives[1].rawLength = 20;
    for (int i = 0; i < 8; ++i)
        theLogbook.m_dives[1].rawHeader[i] = static_cast<std::uint16_t>(i == 0 ? 0 : 2927 + i);
    DialogDriver view(View());
    QWidget* type = view.control(1046);
    QWidget* kind = view.control(1065);
    EXPECT_EQ(type->palette().color(QPalette::WindowText), QColor(0xFF, 0x40, 0x40));
    EXPECT_EQ(type->palette().color(QPalette::Window), QColor(0, 0, 0));

    struct Case {
        int dive;
        QColor background;
    };
    const Case cases[] = {{1, QColor(0, 0x40, 0)}, {2, QColor(0x80, 0, 0x40)}};
    for (const Case& c : cases) {
        View().GoToDive(c.dive);
        EXPECT_EQ(kind->palette().color(QPalette::Window), c.background) << "dive " << c.dive;
        EXPECT_EQ(kind->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    }
}

TEST_F(FrameTest, WeightsShowOnlyInTheAdvancedMode)
{
    FillThree();
    Frame().show();
    DialogDriver view(View());
    EXPECT_TRUE(view.isVisible(1069));
    theSettings.m_advanced = 0;
    View().UpdateView();
    for (int id : {1069, 1368, 1429})
        EXPECT_FALSE(view.isVisible(id)) << "control " << id;
}

TEST_F(FrameTest, LayoutKeepsMinimumSizesWhenShrunk)
{
    FillThree();
    CMainFrame& f = Frame();
    f.show();
    CMavixView& v = View();
    DialogDriver view(v);
    QWidget* list = view.control(1039);
    QWidget* notes = view.control(1064);
    QWidget* button = view.control(1066);
    const int listWidth = list->width();

    f.resize(1300, 1000);
    Pump();
    const int w = v.width();
    const int h = v.height();
    EXPECT_EQ(list->width(), listWidth);
    EXPECT_EQ(list->geometry().bottom() + 1, h - 16);
    EXPECT_EQ(notes->geometry().bottom() + 1, h - 16);
    EXPECT_EQ(button->geometry().right() + 1, w - 24);
    EXPECT_EQ(button->geometry().bottom() + 1, h - 16);
    EXPECT_EQ(theLargePreview, 1);

    f.resize(320, 240);
    Pump();
    EXPECT_EQ(notes->height(), 80);
    EXPECT_EQ(button->width(), 159);
    EXPECT_EQ(button->height(), 99);
    EXPECT_EQ(theLargePreview, 0);
}

TEST_F(FrameTest, PreviewDrawsTheCurrentProfileAndShrinksWhenSwitchedOff)
{
    FillThree();
    CMavixView& v = View();
    v.resize(1000, 800);
    v.GoToDive(1);
    const QImage& image = v.PreviewImage();
    ASSERT_FALSE(image.isNull());
    const QColor curve = platform::toQColor(theSettings.m_profileColors[0]);
    int curvePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            curvePixels += image.pixelColor(x, y) == curve;
    EXPECT_GT(curvePixels, 50);

    Frame().sendCommand(32782);
    EXPECT_EQ(theSettings.m_profilePreview, 0);
    QWidget* button = DialogDriver(v).control(1066);
    EXPECT_EQ(button->size(), QSize(60, 20));
    EXPECT_TRUE(v.PreviewImage().isNull());
    Frame().sendCommand(32782);
    EXPECT_GE(button->width(), 159);
}

TEST_F(FrameTest, FindDecoSpan)
{
    struct Case {
        std::vector<int> flags;
        int first;
        int last;
    };
    const Case cases[] = {
        {{0, 0, 0}, -1, 2},
        {{0, 1, 1, 1}, 1, 3},
        {{0, 1, 1, 0, 0, 1}, 1, 4},
        {{}, -1, -1},
    };
    for (const Case& c : cases) {
        std::vector<DiveSample> samples(c.flags.size());
        for (std::size_t i = 0; i < c.flags.size(); ++i)
            samples[i].flags = static_cast<std::uint8_t>(c.flags[i]);
        int first = 7;
        int last = 7;
        CMavixView::FindDecoSpan(first, last, samples.data(), static_cast<int>(samples.size()));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(FrameTest, ContextMenuPostsEditNewAndDelete)
{
    FillThree();
    ScriptedEditor editor;
    theLogbook.SetDiveEditor(&editor);
    std::vector<int> posted;
    View().m_postCommand = [&](int id) { posted.push_back(id); };
    platform::UiScript script;
    script.answerMenu(32831).answerMenu(32832).answerMenu(32833).answerMenu(0);
    for (int i = 0; i < 4; ++i)
        View().ShowContextMenu(QPoint(10, 10));
    Pump();
    EXPECT_EQ(posted, (std::vector<int>{32775, 32777, 57635}));
    ASSERT_EQ(script.menus().size(), 4u);
    EXPECT_EQ(script.menus()[0].items.size(), 3u);
    EXPECT_EQ(script.menus()[0].items[0].text, "&Editer");
    for (const platform::MenuItem& item : script.menus()[0].items)
        EXPECT_TRUE(item.enabled) << item.text;
}

TEST_F(FrameTest, ContextMenuItemsFollowTheirCommands)
{
    // Without the dive edit dialog, edit and new cannot run; without dives neither can
    // edit and delete.
    struct Case {
        bool editor;
        bool dives;
        bool edit, add, remove;
    };
    for (const Case c : {Case{false, true, false, false, true}, Case{true, false, false, true, false},
                         Case{true, true, true, true, true}}) {
        CloseApp();
        theLogbook.Reset();
        if (c.dives)
            FillThree();
        ScriptedEditor editor;
        theLogbook.SetDiveEditor(c.editor ? &editor : nullptr);
        std::vector<int> posted;
        View().m_postCommand = [&](int id) { posted.push_back(id); };
        platform::UiScript script;
        script.answerMenu(32831).answerMenu(32832).answerMenu(32833);
        for (int i = 0; i < 3; ++i)
            View().ShowContextMenu(QPoint(10, 10));
        Pump();
        ASSERT_EQ(script.menus().size(), 3u);
        const std::vector<platform::MenuItem>& items = script.menus()[0].items;
        EXPECT_EQ(items[0].enabled, c.edit);
        EXPECT_EQ(items[1].enabled, c.add);
        EXPECT_EQ(items[2].enabled, c.remove);
        // A disabled item posts nothing.
        std::vector<int> expected;
        if (c.edit)
            expected.push_back(32775);
        if (c.add)
            expected.push_back(32777);
        if (c.remove)
            expected.push_back(57635);
        EXPECT_EQ(posted, expected);
    }
    theLogbook.SetDiveEditor(nullptr);
}

TEST_F(FrameTest, DoubleClickBesideTheListPostsEdit)
{
    FillThree();
    std::vector<int> posted;
    View().m_postCommand = [&](int id) { posted.push_back(id); };
    const QPointF inside(330, 590);
    QMouseEvent click(QEvent::MouseButtonDblClick, inside, View().mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &click);
    Pump();
    EXPECT_EQ(posted, std::vector<int>{32775});
}

TEST_F(FrameTest, EmptyLogbookPreviewShowsAxesOnly)
{
    CMavixView& v = View();
    v.resize(1000, 800);
    v.UpdateView();
    const QImage& image = v.PreviewImage();
    ASSERT_FALSE(image.isNull());
    const QColor curve = platform::toQColor(theSettings.m_profileColors[0]);
    const QColor lines = platform::toQColor(theSettings.m_profileColors[5]);
    int curvePixels = 0;
    int linePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            curvePixels += image.pixelColor(x, y) == curve;
            linePixels += image.pixelColor(x, y) == lines;
        }
    EXPECT_EQ(curvePixels, 0);
    EXPECT_GT(linePixels, 100);
}

TEST_F(FrameTest, ProfileButtonWaitsForTheProfileWindow)
{
    FillThree();
    DialogDriver view(View());
    View().SetProfileWindowOpener(nullptr);  // no window to open
    EXPECT_FALSE(view.isEnabled(1066));
    int opened = 0;
    View().SetProfileWindowOpener([&] {
        ++opened;
        theLogbook.m_currentDive = 1;  // the window moved to another dive
    });
    EXPECT_TRUE(view.isEnabled(1066));
    view.click(1066);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(view.selected(1039), 0);
    EXPECT_EQ(view.text(1044), "Marseille");
}

TEST_F(FrameTest, RevisionReminderFollowsTheFirstPaintOnce)
{
    theRevisionDue = 1;
    platform::UiScript script;
    script.answerMessage(platform::Answer::Ok);
    Frame().show();
    Pump();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text.rfind("ATTENTION\nUne pi\xE8" "ce", 0), 0u);
    EXPECT_EQ(theRevisionDue, 0);
}

TEST_F(FrameTest, DiveDataWindowShowsTheMainFieldsAndIgnoresEscape)
{
    FillThree();
    theLogbook.m_currentDive = 3;
    theSettings.m_metric = 0;
    CDiveDataWnd wnd(&View());
    ASSERT_TRUE(wnd.Create());
    DialogDriver data(wnd);
    EXPECT_EQ(data.text(1044), "Cassis");
    EXPECT_EQ(data.text(1045), "Figuier");
    EXPECT_EQ(data.text(1364), "ft");
    EXPECT_EQ(data.text(1362), "\xB0" "F");
    EXPECT_EQ(data.text(1367), "psi");
    EXPECT_TRUE(wnd.windowFlags() & Qt::WindowStaysOnTopHint);
    data.pressEscape();
    EXPECT_FALSE(data.ended());
    EXPECT_TRUE(wnd.isVisible());
}

} // namespace
