/*
 * Keeps a form in step with the logbook: the dive list, the fields of the current dive and a small
 * profile drawing. Changes reported by the logbook, and focus changes of the list, go through
 * ScheduleUpdate, which gathers them into one UpdateView from the event loop; a choice in the list
 * shows its dive at once. The shared state is theLogbook.m_currentDive, counted from 1, while list
 * rows count from 0. UpdateView works in a fixed order: button placement, refresh flags, selection
 * of the current line, then fields. The profile is drawn into an image by RedrawPreview, and the
 * event filter paints that image over the button.
 */
#include "mavix/frame/MavixView.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/draw/Chart.h"
#include "mavix/ui/UnitLabels.h"
#include "platform/base/Cp1252.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include "ui_dlg101.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cstdio>

CMavixView* theView = nullptr;
int thePendingLineUpdate = 0;
int theLargePreview = 0;
int thePreviewSizeChanged = 0;
int theRevisionDue = 0;

namespace {

const platform::DialogTemplate kTemplate101 = platform::formTemplate<Ui::Dlg101>(101);

constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kWhite = 0xFFFFFF;
constexpr platform::Color kPurple = 0x400080;
constexpr platform::Color kDarkGreen = 0x004000;
constexpr platform::Color kComputerTypeText = 0x4040FF;

// Slots of the profile colours.
enum { kColorProfile = 0, kColorBackground = 2, kColorDeco = 3, kColorText = 4,
       // These values index theSettings.m_profileColors, so they must keep the order of that
       // array; slot 1 has no name here.
       kColorLines = 5, kColorWarnings = 6 };

constexpr UnitLabel kUnitLabels[] = {
    {1364, 62446, 62447}, {1365, 62446, 62447}, {1380, 62446, 62447},
    {1362, 62448, 62449}, {1366, 62448, 62449},
    {1367, 62450, 62451}, {1385, 62450, 62451},
    {1360, 62454, 62455}, {1361, 62454, 62455},
    {1363, 62452, 62453},
    {1368, 62464, 62465},
};

// Fields of the current dive that only the advanced mode shows.
constexpr int kWeightsControls[] = {1069, 1368, 1429};

bool hasDives() { return theLogbook.m_diveCount > 0; }

// Dive numbers in this sense are positions from 1 to m_diveCount, not the number shown to the
// user. This test guards the m_dives[n - 1] accesses below, so 0 or a position past the end counts
// as no current dive.
bool isCurrentDive(int n) { return n >= 1 && n <= theLogbook.m_diveCount; }

} // namespace

CMavixView::CMavixView(QWidget* parent) : platform::Dialog(kTemplate101, parent)
{
    // A form inside the frame, not a window of its own.
    setWindowFlags(Qt::Widget);
    theView = this;
    theLogbook.SetObserver(this);

    // The button's place is stored before a layout can stretch it, because UpdateView returns to
    // this rectangle after a preview switch. The button stays disabled until
    // SetProfileWindowOpener is given a function.
    if (QWidget* button = control(kIdPreview)) {
        m_previewPlace = button->geometry();
        m_previewPlaceStored = true;
        button->installEventFilter(this);
        button->setEnabled(false);
    }
    // The filter lets the view see the list gain and lose the focus.
    if (QWidget* list = control(kIdList))
        list->installEventFilter(this);

    platform::ListBox list(control(kIdList));
    list.setTabStops({8, 31, 63});
    // Every line is one line of the same font: the list need not measure each of them,
    // which keeps a logbook of 32767 dives quick to show.
    if (list.widget())
        list.widget()->setUniformItemSizes(true);

    onSelectionChanged(kIdList, [this] { OnListSelection(); });
    onItemDoubleClicked(kIdList, [this](int) { OnListDoubleClick(); });
    onClicked(kIdPreview, [this] { OpenProfileWindow(); });
    InstallPrinting();

    ensureInitialised();
}

CMavixView::~CMavixView()
{
    // The observer and theView are cleared just when they still point here, so destroying this
    // view does not detach another one that has taken its place.
    if (theLogbook.Observer() == this)
        theLogbook.SetObserver(nullptr);
    if (theView == this)
        theView = nullptr;
}

bool CMavixView::initDialog()
{
    // With the refill flag set, the OnDraw inside UpdateView fills the list and sets the unit
    // labels as well.
    theViewListRefill = 1;
    UpdateView();
    return true;
}

void CMavixView::SetProfileWindowOpener(std::function<void()> opener)
{
    m_openProfileWindow = std::move(opener);
    // An empty function disables the button again.
    enableItem(kIdPreview, static_cast<bool>(m_openProfileWindow));
}

// ---------------------------------------------------------------- list and fields

std::string CMavixView::DiveListLine(int n) const
{
    std::string date;
    std::string place;
    std::string site;
    m_fields.FormatDateShortOfDive(date, n);
    m_fields.FormatPlaceOfDive(place, n);
    m_fields.FormatSiteOfDive(site, n);
    const char letter = m_fields.ProfileKindLetter(theLogbook.GetProfileKind(n));

    // The columns are separated by tabs to match the list's tab stops: kind letter, number padded
    // to five digits, date padded to eight characters. Dive number 42 gives "00042". Place and
    // site are appended outside the fixed buffer, so their length is not bound by its 64 bytes.
    char head[64];
    std::snprintf(head, sizeof head, "%c\t%05d\t%-8s\t", letter, m_fields.GetDiveNumber(n),
                  date.c_str());
    std::string line = head + place;
    if (!site.empty())
        line += ", " + site;
    return line;
}

void CMavixView::FillDiveList()
{
    platform::ListBox list(control(kIdList));
    list.resetContent();
    std::vector<std::string> lines;
    // The lower bound of 0 matters because a negative count converted to size_t would ask for an
    // enormous reservation. The lines are gathered first and handed to the list in one call.
    lines.reserve(static_cast<std::size_t>(std::max(theLogbook.m_diveCount, 0)));
    for (int n = 1; n <= theLogbook.m_diveCount; ++n)
        lines.push_back(DiveListLine(n));
    list.addStrings(lines);
    // This leaves the last line selected whatever the current dive is; UpdateView calls
    // SelectCurrentLine afterwards to put that right.
    if (list.count() > 0)
        list.setCurrentSelection(list.count() - 1);
    focusItem(kIdList);
}

void CMavixView::UpdateLine(int n)
{
    auto* list = controlAs<QListWidget>(kIdList);
    // The row must exist in the list as well as in the logbook, since the two can differ while a
    // refill is outstanding.
    if (!list || !isCurrentDive(n) || n > list->count())
        return;
    const int row = n - 1;
    // Replacing the line is the program's doing, not a choice of the user.
    const QSignalBlocker block(list);
    // takeItem gives up ownership of the item, so it has to be deleted here. Taking the selected
    // row out moves the selection to a neighbour; with signals on, that could reach
    // OnListSelection and change the current dive.
    delete list->takeItem(row);
    list->insertItem(row, platform::toQString1252(DiveListLine(n)));
    platform::ListBox(list).setCurrentSelection(row);
    focusItem(kIdList);
}

void CMavixView::SelectCurrentLine()
{
    platform::ListBox list(control(kIdList));
    const int n = theLogbook.m_currentDive;
    // With no valid current dive, or a list not yet filled that far, the selection stays as it is.
    if (isCurrentDive(n) && n <= list.count())
        list.setCurrentSelection(n - 1);
}

void CMavixView::exchange(platform::DataExchange& dx)
{
    const int n = theLogbook.m_currentDive;
    const bool dive = isCurrentDive(n);
    std::string text;

    // The logbook's own fields show always.
    const bool modified =
        document() ? document()->isModified() : theLogbook.IsModified() != 0;
    // The path is the system's own text (UTF-8), shown in the interface's code page.
    const std::string path = platform::systemTextTo1252(theLogbook.m_logbookPath);
    dx.show(1037, modified ? path + " *" : path);
    dx.show(1038, std::to_string(theLogbook.m_diveCount));
    m_fields.FormatMeanAirConsumption(text);
    dx.show(1040, text);
    dx.show(1041, theLogbook.FormatTotalDiveTime());

    // Without a current dive every dive field is blank.
    auto field = [&](int id, auto format) {
        // The one text buffer is shared by the fields, so it is cleared first. The formatter runs
        // only for a valid dive, which is why the formatter of the notes may dereference rec even
        // though rec is null without one.
        text.clear();
        if (dive)
            format(text);
        dx.show(id, text);
    };
    const DiveRecord* rec = dive ? &theLogbook.m_dives[static_cast<std::size_t>(n - 1)] : nullptr;
    field(1063, [&](std::string& s) { s = std::to_string(m_fields.GetDiveNumber(n)); });
    field(1042, [&](std::string& s) { m_fields.FormatDateLongOfDive(s, n); });
    field(1043, [&](std::string& s) { m_fields.FormatStartTimeOfDive(s, n); });
    field(1044, [&](std::string& s) { m_fields.FormatPlaceOfDive(s, n); });
    field(1045, [&](std::string& s) { m_fields.FormatSiteOfDive(s, n); });
    field(1065, [&](std::string& s) { theLogbook.FormatProfileKind(s, n); });
    field(1046, [&](std::string& s) { m_fields.FormatComputerTypeOfDive(s, n); });
    field(1047, [&](std::string& s) { m_fields.FormatAltitudeOfDive(s, n); });
    field(1048, [&](std::string& s) { m_fields.FormatSurfaceIntervalOfDive(s, n); });
    field(1049, [&](std::string& s) { m_fields.FormatWeatherOfDive(s, n); });
    field(1050, [&](std::string& s) { m_fields.FormatAirTempOfDive(s, n); });
    field(1051, [&](std::string& s) { m_fields.FormatSuitOfDive(s, n); });
    field(1052, [&](std::string& s) { m_fields.FormatTankVolumeOfDive(s, n); });
    field(1053, [&](std::string& s) { m_fields.FormatMaxDepthOfDive(s, n); });
    field(1054, [&](std::string& s) { m_fields.FormatAverageDepthOfDive(s, n); });
    field(1055, [&](std::string& s) { m_fields.FormatDurationOfDive(s, n); });
    field(1056, [&](std::string& s) { m_fields.FormatWaterTempOfDive(s, n); });
    field(1057, [&](std::string& s) { m_fields.FormatPressureUsedOfDive(s, n); });
    field(1067, [&](std::string& s) { m_fields.FormatStartPressureOfDive(s, n); });
    field(1068, [&](std::string& s) { m_fields.FormatVisibilityOfDive(s, n); });
    field(1069, [&](std::string& s) { m_fields.FormatWeightsOfDive(s, n); });
    field(1070, [&](std::string& s) { m_fields.FormatTankMaterialOfDive(s, n); });
    field(1071, [&](std::string& s) { m_fields.FormatSuitModelOfDive(s, n); });
    field(1058, [&](std::string& s) { m_fields.FormatAirConsumptionOfDive(s, n); });
    field(1059, [&](std::string& s) { m_fields.FormatDiveTypeOfDive(s, n); });
    field(1060, [&](std::string& s) { m_fields.FormatActivitiesOfDive(s, n); });
    field(1061, [&](std::string& s) { m_fields.FormatAlarmsOfDive(s, n); });
    field(1062, [&](std::string& s) { m_fields.FormatPartnersOfDive(s, n); });
    field(1064, [&](std::string& s) { m_fields.FormatNotes(s, *rec); });
}

void CMavixView::ShowFields()
{
    exchangeData(false);
    ApplyControlColors();
    // The weights controls are shown or hidden on every call, so a change of the advanced setting
    // takes effect at the next update.
    const bool weights = theSettings.m_advanced != 0;
    for (int id : kWeightsControls)
        if (QWidget* w = control(id))
            w->setVisible(weights);
}

void CMavixView::SetUnitLabels()
{
    SetUnitLabelsOf(*this, kUnitLabels);
}

void CMavixView::ApplyControlColors()
{
    platform::setControlColors(control(kIdComputerType), kComputerTypeText, kBlack);
    const int n = theLogbook.m_currentDive;
    // Kinds 1 and 2 get their own background; for other kinds, or no dive, the form's palette is
    // put back, as otherwise the colours of the previously shown dive would remain.
    const int kind = isCurrentDive(n) ? theLogbook.GetProfileKind(n) : 0;
    QWidget* kindText = control(kIdProfileKind);
    if (kind == 1)
        platform::setControlColors(kindText, kWhite, kDarkGreen);
    else if (kind == 2)
        platform::setControlColors(kindText, kWhite, kPurple);
    else if (kindText) {
        kindText->setPalette(palette());
        kindText->setAutoFillBackground(false);
    }
}

// ---------------------------------------------------------------- updates

void CMavixView::OnDraw()
{
    // The refill comes before the pending line update, so that UpdateLine finds a list with the
    // current number of rows.
    if (theViewListRefill) {
        FillDiveList();
        theViewListRefill = 0;
        SetUnitLabels();
    }
    // Either flag is enough, the view's or the logbook's; RedrawPreview clears both.
    if (m_previewRefresh || theLogbook.m_previewRefresh)
        RedrawPreview();
    if (thePendingLineUpdate) {
        UpdateLine(thePendingLineUpdate);
        thePendingLineUpdate = 0;
    }
}

void CMavixView::UpdateView()
{
    // Clearing the mark first makes a direct call stand in for a queued one: the waiting timer
    // finds it false and does nothing. Requests that arrive during this update can queue a new
    // one.
    m_updateScheduled = false;
    if (thePreviewSizeChanged) {
        // The button returns to its template place, or to 60 x 20 at the same corner when the
        // preview is off. LayoutControls then fits it to the view, starting from that corner.
        if (QWidget* button = control(kIdPreview); button && m_previewPlaceStored) {
            button->setGeometry(m_previewPlace);
            if (!theSettings.m_profilePreview)
                button->setGeometry(m_previewPlace.x(), m_previewPlace.y(), 60, 20);
        }
        thePreviewSizeChanged = 0;
        LayoutControls();
    }
    m_previewRefresh = 1;
    OnDraw();
    // This must follow OnDraw, because both the refill and the line update move the selection.
    SelectCurrentLine();
    ShowFields();
    update();
}

void CMavixView::ScheduleUpdate()
{
    // Several requests before the event loop runs collapse into one update: three logbook changes
    // in a row still cause a single UpdateView. Passing this as the timer's context drops the call
    // if the view is destroyed first.
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_updateScheduled)
            UpdateView();
    });
}

void CMavixView::GoToDive(int n)
{
    // The position is not checked here. One outside the logbook leaves the list selection alone,
    // blanks the dive fields and draws the preview without a profile.
    theLogbook.m_currentDive = n;
    SelectCurrentLine();
    focusItem(kIdList);
    ShowFields();
    RedrawPreview();
}

void CMavixView::MarkDocumentModified()
{
    // Without a document the update is still scheduled, and the title field then relies on the
    // logbook's own flag.
    if (document())
        document()->setModifiedFlag(true);
    ScheduleUpdate();
}

void CMavixView::onInitialUpdate()
{
    theViewListRefill = 1;
    UpdateView();
}

void CMavixView::onUpdate() { UpdateView(); }

platform::SdiView* CMavixView::Make(platform::SdiFrame& frame)
{
    // The frame is passed as parent widget.
    return new CMavixView(&frame);
}

void CMavixView::RequestViewUpdate() { ScheduleUpdate(); }

void CMavixView::SetPendingLineUpdate(int dive)
{
    // There is one slot, so a second call before the update replaces the dive set by the first.
    thePendingLineUpdate = dive;
    ScheduleUpdate();
}

void CMavixView::PostViewPaint() { ScheduleUpdate(); }

// ---------------------------------------------------------------- notifications

void CMavixView::OnListSelection()
{
    // An empty logbook has no dive to select, so the current dive is left untouched.
    if (!hasDives())
        return;
    const int row = platform::ListBox(control(kIdList)).currentSelection();
    if (row < 0)
        return;
    // Row 0 is dive 1, row 41 is dive 42.
    theLogbook.m_currentDive = row + 1;
    ShowFields();
    RedrawPreview();
}

void CMavixView::OnListDoubleClick()
{
    if (!hasDives())
        return;
    const int row = platform::ListBox(control(kIdList)).currentSelection();
    if (row < 0)
        return;
    // The current dive must be set before EditCurrentDive, which takes no argument. Fields and
    // preview follow the edit so that they show its result.
    theLogbook.m_currentDive = row + 1;
    theLogbook.EditCurrentDive();
    ShowFields();
    RedrawPreview();
}

void CMavixView::OpenProfileWindow()
{
    if (!m_openProfileWindow)
        return;
    update();
    m_openProfileWindow();
    // The current dive may have changed while the modal window was open, so selection and fields
    // are taken from the logbook again after it closes. The preview waits for the scheduled
    // update.
    SelectCurrentLine();
    focusItem(kIdList);
    ShowFields();
    m_previewRefresh = 1;
    ScheduleUpdate();
}

void CMavixView::PostCommand(int command)
{
    // The handler runs from the event loop, after the mouse or menu code that asked for it has
    // returned. It is tested again then, because it may have been cleared in the meantime.
    if (m_postCommand) {
        QTimer::singleShot(0, this, [this, command] {
            if (m_postCommand)
                m_postCommand(command);
        });
    } else if (frame()) {
        frame()->postCommand(command);
    }
}

void CMavixView::ShowContextMenu(QPoint global)
{
    // Each item stands for a command of the frame and is enabled as that command is.
    struct Item {
        int id;
        const char* text;
        int command;
    };
    const Item kItems[] = {{kMenuEdit, "&Editer", 32775}, {kMenuNew, "&Nouveau", 32777},
                           {kMenuDelete, "&Effacer", 57635}};
    std::vector<platform::MenuItem> items;
    // Without a frame there is no command state to ask, and the item counts as enabled. The items
    // are built in the order of kItems, so index i below names the same entry in both.
    for (const Item& item : kItems)
        items.push_back({item.id, item.text, !frame() || frame()->isCommandEnabled(item.command)});
    const int chosen = platform::trackPopupMenu(this, items, global);
    // A dismissed menu or a disabled item matches nothing, and no command is posted.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (chosen == items[i].id && items[i].enabled)
            PostCommand(kItems[i].command);
}

void CMavixView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    platform::Dialog::mouseReleaseEvent(event);
}

void CMavixView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A double click on the form posts the same command as the menu's edit item.
        PostCommand(32775);
        event->accept();
        return;
    }
    platform::Dialog::mouseDoubleClickEvent(event);
}

bool CMavixView::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* button = control(kIdPreview);
    // Returning true keeps the button from painting itself over the image. With the preview off or
    // no image yet, the event passes on and the button draws its normal face.
    if (watched == button && event->type() == QEvent::Paint && theSettings.m_profilePreview &&
        !m_preview.isNull()) {
        QPainter painter(button);
        painter.drawImage(0, 0, m_preview);
        return true;
    }
    // A focus change of the list redraws the preview through the usual scheduled update, not from
    // inside the event.
    if (watched == control(kIdList) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_previewRefresh = 1;
        ScheduleUpdate();
    }
    return platform::Dialog::eventFilter(watched, event);
}

void CMavixView::showEvent(QShowEvent* event)
{
    platform::Dialog::showEvent(event);
    // Later shows, such as after the window was hidden, must not repeat the reminder.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // The reminder follows the first paint; it is never shown from inside one.
    QTimer::singleShot(0, this, [this] {
        if (!theRevisionDue)
            return;
        // The flag is cleared before the message opens, since the event loop keeps running while
        // the message waits for its answer.
        theRevisionDue = 0;
        platform::showMessageId(this, 62785, platform::MessageButtons::Ok,
                                platform::MessageIcon::Warning);
    });
}

// ---------------------------------------------------------------- layout

void CMavixView::resizeEvent(QResizeEvent* event)
{
    platform::Dialog::resizeEvent(event);
    LayoutControls();
}

void CMavixView::LayoutControls()
{
    // A margin of 16 pixels stays free at the bottom. In a view 500 high, bottom is 484, and a
    // list starting at 100 becomes 384 high. The minimum heights win in a small view, so controls
    // may then reach beyond that margin.
    const int bottom = height() - 16;
    if (QWidget* list = control(kIdList)) {
        QRect r = list->geometry();
        r.setHeight(std::max(1, bottom - r.top()));
        list->setGeometry(r);
    }
    if (QWidget* notes = control(kIdNotes)) {
        QRect r = notes->geometry();
        r.setHeight(std::max(80, bottom - r.top()));
        notes->setGeometry(r);
    }
    if (QWidget* button = control(kIdPreview)) {
        QRect r = button->geometry();
        if (theSettings.m_profilePreview) {
            // The button fills the space to the right and below, but is at least 159 x 99. In a
            // view of 800 x 500 with the button at (400, 200), it becomes 800 - 24 - 400 = 376
            // wide and 484 - 200 = 284 high.
            r.setWidth(std::max(159, width() - 24 - r.left()));
            r.setHeight(std::max(99, bottom - r.top()));
        } else {
            r.setSize(QSize(60, 20));
        }
        // The comparison has to come before setGeometry, which would make both sizes equal. A
        // button that merely moves keeps its image.
        const bool sizeChanged = r.size() != button->size();
        button->setGeometry(r);
        // This is set before the redraw because DrawProfilePreview takes its margins and axes from
        // it. The 376 x 284 of the example counts as large; 376 x 190 does not.
        theLargePreview = r.width() >= 300 && r.height() >= 200 ? 1 : 0;
        if (sizeChanged)
            RedrawPreview();
    }
}

// ---------------------------------------------------------------- preview

void CMavixView::FindDecoSpan(int& first, int& last, const DiveSample* samples, int count)
{
    ::FindDecoSpan(first, last, samples, count);
}

void CMavixView::DrawProfilePreview(platform::DrawContext& dc, const platform::Rect& rect)
{
    const ColorRef* colors = theSettings.m_profileColors;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    dc.fillRect(rect, colors[kColorBackground]);

    const bool large = theLargePreview != 0;
    // The large form leaves 26 pixels at the left and 24 on the other sides for the axes; the
    // small form leaves 8 all round. A 376 x 284 image gives a plot of 326 x 236 at (26, 24). The
    // lower bound of 1 keeps the plot from vanishing in a tiny rectangle.
    const int left = rect.left + (large ? 26 : 8);
    const int top = rect.top + (large ? 24 : 8);
    const int plotWidth = std::max(1, width - (large ? 50 : 16));
    const int plotHeight = std::max(1, height - (large ? 48 : 16));
    CChart chart(colors[kColorLines], colors[kColorText], left, top, plotWidth, plotHeight);

    const int n = theLogbook.m_currentDive;
    const bool dive = isCurrentDive(n);
    const DiveRecord* rec = dive ? &theLogbook.m_dives[static_cast<std::size_t>(n - 1)] : nullptr;
    // The stored count is clamped to the size of the sample array, so a wrong value in a record
    // cannot lead to reads outside it.
    const int count = rec ? std::clamp<int>(rec->sampleCount, 0, DiveRecord::kMaxSamples) : 0;
    // The fraction of the maximum depth is dropped, and the range then gets one whole step of room
    // beyond it. A depth of 31.7 with a step of 10 would give a range of 0 to 41.
    const int maxDepth = static_cast<int>(dive ? m_fields.GetMaxDepth(n) : 0.0);
    const int step = ComputeDepthScale(maxDepth);
    chart.SetRanges(0, count, 0, maxDepth + step);
    chart.SetYStep(std::max(1, step));
    if (large)
        chart.DrawProfileAxes(dc, count, theSettings.m_grid);
    else
        chart.DrawFrame(dc, theSettings.m_grid);

    if (rec && count > 0) {
        // The span is a line at depth 0 from its first to its last sample. It is drawn before the
        // profile, so the curve lies on top where they meet; first stays negative when there is
        // none.
        int first = -1;
        int last = -1;
        FindDecoSpan(first, last, rec->samples, count);
        if (first >= 0)
            chart.DrawLine(dc, colors[kColorDeco], 2, first, 0.0, last, 0.0);
        chart.DrawProfile(dc, colors[kColorProfile], colors[kColorWarnings], large ? 2 : 1,
                          rec->samples, count);
    }
}

void CMavixView::RedrawPreview()
{
    // Both flags are cleared before the early return, so that a switched-off preview does not
    // leave a request standing.
    m_previewRefresh = 0;
    theLogbook.m_previewRefresh = 0;
    QWidget* button = control(kIdPreview);
    if (!button || !theSettings.m_profilePreview) {
        // The null image tells the event filter to leave painting to the button.
        m_preview = QImage();
        if (button)
            button->update();
        return;
    }
    const int w = std::max(1, button->width());
    const int h = std::max(1, button->height());
    m_preview = platform::makeBitmap(w, h, theSettings.m_profileColors[kColorBackground]);
    {
        // The drawing context lives in its own block, so it is finished with the image before the
        // button is asked to repaint from it.
        platform::ImageContext dc(m_preview);
        DrawProfilePreview(dc, platform::Rect{0, 0, w, h});
    }
    button->update();
}
