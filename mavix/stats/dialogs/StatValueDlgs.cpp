/*
 * Shows and prints dive figures by suit, weather, dive type and activity, with one common frame
 * and a small class for what differs in each. A choice of kind is read from the controls into the
 * accumulator, the chart is gathered again, and bars and texts are then drawn from its buckets.
 * Printing uses the same buckets: each section gathers its own kind over the current one, so the
 * page functions remember the kind on screen and gather it again at the end. Screen rows count
 * from 0 and buckets from 1, which is why r + 1 appears throughout.
 */
#include "mavix/stats/dialogs/StatValueDlgs.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/StringTable.h"
#include "mavix/stats/dialogs/StatPrint.h"
#include "mavix/stats/dialogs/StatRows.h"
#include "mavix/ui/UiHelper.h"
#include "platform/ui/Controls.h"

#include "ui_dlg169.h"
#include "ui_dlg170.h"
#include "ui_dlg171.h"
#include "ui_dlg174.h"

#include <algorithm>

using platform::DataExchange;

namespace {

enum : int {
    IDC_AXIS = 1331,
    IDC_KIND_FIRST = 1027,  // 1027 ... 1031
    IDC_SELECTOR_FIRST = 1139,  // 1139 ... 1141
    IDC_MODELS = 1112,
};

const StatRowLayout kSuitRows{6, 4, false, {},
    {"Sans Combi", "Shorty", "Humide 1p", "Humide 2p.", "Semi-\xE9tanche", "Etanche"}, {}, IDC_AXIS};
const StatRowLayout kWeatherRows{6, 4, false, {},
    {"beau", "nuageux", "brouillard", "pluie", "temp\xEAte", "neige"}, {}, IDC_AXIS};
// The literals are split after an escape where the next letter is a hex digit: in \xE9 followed by
// co, the c would otherwise be read as part of the escape.
const StatRowLayout kDiveTypeRows{11, 4, false, {},
    {"Nitrox", "Dans la courbe", "d\xE9" "co", "Rem. unique", "Rem. multiples", "Eau douce",
     "Eau de mer", "Chambre -d\xE9" "co", "Plong\xE9" "e 1", "Pl. succesives", "SCR"},
    {}, IDC_AXIS};
const StatRowLayout kActivityRows{25, 4, false, {},
    {"Plong\xE9" "e-loisir", "Plong\xE9" "e club", "Qualification", "Instruction", "Pl. de nuit",
     "Pl. caverne", "Pl. sous glace", "Pl. recherche", "Pl. sur \xE9paves", "Pl. rivi\xE8re",
     "Pl. courant", "Pl. photo", "Pl. travail", "Pl. solo", "Chambre compression",
     "Pl. s\xE9minaire", "Pl. examen", "Examen", "Accomp. examen", "Pl. check", "Pl. bateau",
     "Pl. rivage", "Chef de palanqu\xE9" "e", "Accompagnateur", "Autres"},
    {}, IDC_AXIS};

// The row layout is a template argument, so each entry gets a setup function of its own that needs
// nothing but the dialog pointer.
const platform::DialogTemplate kTemplate169{169, &SetupStatChart<Ui::Dlg169, kSuitRows>};
const platform::DialogTemplate kTemplate170{170, &SetupStatChart<Ui::Dlg170, kWeatherRows>};
const platform::DialogTemplate kTemplate171{171, &SetupStatChart<Ui::Dlg171, kDiveTypeRows>};
const platform::DialogTemplate kTemplate174{174, &SetupStatChart<Ui::Dlg174, kActivityRows>};

// Each pair holds the section heading for all years first and the one for a single year second, in
// the order of kSectionKinds; PrintSection picks by position.
const StatValueLayout kSuitLayout{
    62651, {{62652, 62653}, {62654, 62655}, {62656, 62657}, {62658, 62659}}, 62488, "", {}, true};
const StatValueLayout kWeatherLayout{
    62688, {{62689, 62690}, {62691, 62692}, {62693, 62694}, {62695, 62696}}, 62512, "", {}, false};
// A first header id of 0 makes PrintSection print the fixed text instead, and the column titles
// given here replace the loaded ones.
const StatValueLayout kDiveTypeLayout{
    62679, {{62680, 62681}, {62682, 62683}, {62684, 62685}, {62686, 62687}}, 0, "Typ",
    {"Gesamt", "S\xFC\xDFwasser", "Meerwasser", "Druckkammer"}, true};
const StatValueLayout kActivityLayout{
    62631, {{62632, 62633}, {62634, 62635}, {62636, 62637}, {62638, 62639}}, 62630, "", {}, true};

// The percent kind has no section of its own, because the count section prints the shares next to
// the counts.
const int kSectionKinds[4] = {CStatAccumulator::kCount, CStatAccumulator::kDepth,
                              CStatAccumulator::kDuration, CStatAccumulator::kAir};

std::vector<std::string> StringRun(std::initializer_list<unsigned> ids)
{
    std::vector<std::string> out;
    for (unsigned id : ids)
        out.push_back(StringTable::Load(id));
    return out;
}

} // namespace

// ---------------------------------------------------------------- the common frame

CStatValueDlg::CStatValueDlg(const platform::DialogTemplate& tmpl, const StatValueLayout& layout)
    : CStatChartDlg(tmpl), m_layout(layout)
{
}

// The shown mark is cleared before the window exists and set again by the first transfer of
// figures to the controls.
bool CStatValueDlg::Create()
{
    Stats().m_shown = 0;
    return CStatChartDlg::Create();
}

void CStatValueDlg::Collect()
{
    Chart().Collect();
    // The figures are gathered without the window; the window shows them when it exists.
    if (HasWindow())
        Gathered();
}

// Mean, minimum and maximum can be chosen just for depth, duration and air; the test relies on
// these kinds being consecutive. For counts and percentages PaintBars ignores the selector.
void CStatValueDlg::EnableSelector()
{
    const int kind = Stats().m_valueKind;
    const bool values = kind >= CStatAccumulator::kDepth && kind <= CStatAccumulator::kAir;
    for (int i = 0; i < 3; ++i)
        Wnd().enableItem(IDC_SELECTOR_FIRST + i, values);
}

void CStatValueDlg::OnInitDialog()
{
    CStatChartDlg::OnInitDialog();
    // The figures must be gathered before the transfer and the painting, as both read the buckets.
    Collect();
    UpdateData(false);
    InitYearChoice();
    EnableSelector();
    PaintBars();
    InstallYearChoice();
    for (int i = 0; i < 5; ++i)
        Wnd().onClicked(IDC_KIND_FIRST + i, [this] {
            // The controls are read first, because EnableSelector and the painting below go by the
            // kind just clicked. The texts are written back last, from the newly gathered figures.
            UpdateData(true);
            EnableSelector();
            Collect();
            PaintBars();
            UpdateData(false);
        });
    for (int i = 0; i < 3; ++i)
        Wnd().onClicked(IDC_SELECTOR_FIRST + i, [this] { Regather(); });
}

void CStatValueDlg::DoDataExchange(DataExchange& dx)
{
    CStatAccumulator& s = Stats();
    const std::initializer_list<int> kinds = {1027, 1028, 1029, 1030, 1031};
    const std::initializer_list<int> selectors = {1139, 1140, 1141};
    if (dx.fromControls()) {
        ExchangeYearChoice(dx);
        // The start value -1 lies outside the accepted range, so the stored kind stays as it is
        // unless a valid button number comes back. The selector below is handled alike.
        int kind = -1;
        dx.radio(kinds, kind);
        if (kind >= CStatAccumulator::kCount && kind <= CStatAccumulator::kAir)
            s.m_valueKind = kind;
        int selector = -1;
        dx.radio(selectors, selector);
        if (selector >= CStatAccumulator::kMeans && selector <= CStatAccumulator::kMaximum)
            s.m_selector = selector;
        return;
    }
    s.m_shown = 1;
    dx.show(IDC_AXIS, CStatAccumulator::FormatNumber(s.m_axisMax, 0));
    for (int r = 0; r < Chart().Rows(); ++r) {
        const auto texts = s.ValueRowTexts(r + 1);
        for (int c = 0; c < 4; ++c)
            dx.show(StatValueId(r, c), texts[std::size_t(c)]);
    }
    ExchangeYearChoice(dx);
    dx.radio(kinds, s.m_valueKind);
    dx.radio(selectors, s.m_selector);
}

void CStatValueDlg::PaintBars()
{
    CStatAccumulator& s = Stats();
    const ColorRef* colors = theSettings.m_statColors;
    StatBucket total;
    s.GetTotal(total);
    // Value 0 is the figure over all waters; 1 to 3 are fresh water, sea and chamber, as in the
    // column titles.
    const float mean = total.value[0];
    for (int r = 0; r < Chart().Rows(); ++r) {
        StatBucket b;
        s.GetBucket(r + 1, b);
        const int bar = StatBarId(r);
        // Counts and percentages are drawn from the three parts alone, without the total in value
        // 0; the other kinds get a lane for each part.
        if (s.m_valueKind == CStatAccumulator::kCount ||
            s.m_valueKind == CStatAccumulator::kPercent) {
            theUiHelper.DrawTotalBar(Wnd(), bar, b.value[1], b.value[2], b.value[3], s.m_axisMax);
            continue;
        }
        const float* f = s.m_selector == CStatAccumulator::kMinimum
                             ? b.min
                             : (s.m_selector == CStatAccumulator::kMaximum ? b.max : b.value);
        // The bar changes colour when its first figure exceeds that of the total row: with 18.5
        // there, 20.1 takes colour 4, while 18.5 itself takes colour 3. The threshold comes from
        // the total's values in the minimum and maximum views too.
        theUiHelper.DrawBarWithThreeLanes(Wnd(), bar, f[0], f[1], f[2], f[3], s.m_axisMax,
                                          f[0] > mean ? colors[4] : colors[3]);
    }
}

// Prints one section at the current line of the page. It replaces the gathered figures with those
// of the section's kind and leaves them so; the caller has to gather the window's kind again.
void CStatValueDlg::PrintSection(CStatPage& page, int section, bool chamber)
{
    CStatAccumulator& s = Stats();
    const int kind = kSectionKinds[section];
    Chart().CollectKind(kind);

    // The order matters to the heading text: the year comes first if there is one, then the unit.
    // A depth section for 2004 passes "2004" and the depth unit, a count section over all years
    // passes nothing.
    std::vector<std::string> args;
    if (s.m_yearMode)
        args.push_back(std::to_string(s.m_year));
    if (kind == CStatAccumulator::kDepth)
        args.push_back(StatDepthUnit());
    else if (kind == CStatAccumulator::kAir)
        args.push_back(StatAirUnit());
    page.SelectFont(11);
    page.Left(15, StatText(m_layout.sections[section][s.m_yearMode ? 1 : 0], args));
    page.NewLine();

    page.SelectFont(9);
    const int columns = chamber ? 4 : 3;
    const std::vector<std::string> titles = m_layout.columnTitles.empty()
                                                ? StringRun({62629, 62546, 62547, 62587})
                                                : m_layout.columnTitles;
    page.Left(15, m_layout.firstHeaderId ? StringTable::Load(m_layout.firstHeaderId)
                                         : m_layout.firstHeader);
    // The right edges lie at 70, 110, 150 and 190 mm. The figures of a column end at or left of
    // its title's edge: for the second one mean, min and max end at 90, 100 and 110.
    for (int c = 0; c < columns; ++c)
        page.Right(70 + 40 * c, titles[std::size_t(c)]);
    page.NewLine();
    const bool counts = kind == CStatAccumulator::kCount;
    if (!counts) {
        for (int c = 0; c < columns; ++c) {
            page.Right(50 + 40 * c, "\xD8");
            page.Right(60 + 40 * c, "min");
            page.Right(70 + 40 * c, "max");
        }
        page.NewLine();
    }

    const std::vector<std::string> labels = PrintedRowLabels();
    // The base is read after CollectKind, so it belongs to the figures of this section.
    const int base = s.PercentBase();
    for (int r = 0; r < Chart().Rows(); ++r) {
        StatBucket b;
        s.GetBucket(r + 1, b);
        page.Left(15, r < int(labels.size()) ? labels[std::size_t(r)] : std::string());
        for (int c = 0; c < columns; ++c) {
            // A value of 0 leaves the whole cell blank, including its share or its min and max.
            if (b.value[c] == 0.0f)
                continue;
            if (counts) {
                // With 12 dives of a base of 48 the share is 25.0; a base of 0 gives 0 instead of
                // a division by zero.
                const float share = base != 0 ? b.value[c] * 100.0f / float(base) : 0.0f;
                page.Right(55 + 40 * c, CStatAccumulator::FormatNumber(b.value[c], 0));
                page.Right(70 + 40 * c, "(" + CStatAccumulator::FormatNumber(share, 1) + "%)");
            } else {
                page.Right(50 + 40 * c, CStatAccumulator::FormatNumber(b.value[c], 1));
                page.Right(60 + 40 * c, CStatAccumulator::FormatNumber(b.min[c], 1));
                page.Right(70 + 40 * c, CStatAccumulator::FormatNumber(b.max[c], 1));
            }
        }
        page.NewLine();
    }
    page.NewLine();
}

// All four sections go on one page. With 11 rows the count section takes 14 lines and each other
// one 15 for its extra header line, 59 in all. The chamber column is left out of the air section
// even where the layout has one.
void CStatValueDlg::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    CStatPage page(dc, info, m_layout.title);
    const int kind = Stats().m_valueKind;
    for (int section = 0; section < 4; ++section)
        PrintSection(page, section,
                     m_layout.chamberColumn && kSectionKinds[section] != CStatAccumulator::kAir);
    // Gathers the kind shown in the window again, since the sections have overwritten its figures.
    Chart().CollectKind(kind);
}

// ---------------------------------------------------------------- suits

CStatSuitDlg::CStatSuitDlg() : CStatValueDlg(kTemplate169, kSuitLayout) {}

void CStatSuitDlg::OnInitDialog()
{
    // Cleared before the base class gathers, so that the first filling does not try to delete
    // columns from a new list.
    m_listColumns = false;
    CStatValueDlg::OnInitDialog();
    // Outside the advanced mode the list stays hidden, though it is filled.
    Wnd().showItem(IDC_MODELS, theSettings.m_advanced != 0);
    m_sortColumn = kSortNone;
    // The list is filled again after sorting, which also moves the mark to the title of the
    // clicked column.
    Wnd().onColumnClicked(IDC_MODELS, [this](int column) {
        SortModels(column);
        FillModelList();
    });
}

void CStatSuitDlg::OnDestroy()
{
    // Without columns there are no widths to read, and the stored ones must stay untouched.
    if (!m_listColumns)
        return;
    platform::ReportList list(Wnd().control(IDC_MODELS));
    for (int c = 0; c < 2; ++c)
        theSettings.m_columnWidths[CAppSettings::AnzSp00 + c] = list.columnWidth(c);
    m_listColumns = false;
}

// Rebuilds the columns as well as the rows, because the sort mark is part of a column's title.
// Without a valid list control it does nothing.
void CStatSuitDlg::FillModelList()
{
    platform::ReportList list(Wnd().control(IDC_MODELS));
    if (!list.valid())
        return;
    if (m_listColumns) {
        // Deleted from the right: removing column 0 first would turn column 1 into column 0.
        list.deleteColumn(1);
        list.deleteColumn(0);
    }
    list.deleteAllItems();
    const std::string mark = ">> ";
    const int widths[2] = {215, 75};
    const unsigned titles[2] = {62649, 62650};
    const platform::ColumnAlign aligns[2] = {platform::ColumnAlign::Left,
                                             platform::ColumnAlign::Right};
    for (int c = 0; c < 2; ++c) {
        // A stored width below 0 counts as not set and gives way to the default, so -1 makes the
        // first column 215 wide; a stored 0 is kept.
        const int stored = theSettings.m_columnWidths[CAppSettings::AnzSp00 + c];
        list.insertColumn(c, (m_sortColumn == c ? mark : "") + StringTable::Load(titles[c]),
                          aligns[c], stored >= 0 ? stored : widths[c]);
    }
    m_listColumns = true;
    for (const SuitModelEntry& e : m_models) {
        const int row = list.insertItem(list.itemCount(), e.text);
        list.setItemText(row, 1, std::to_string(e.count));
    }
}

std::vector<std::string> CStatSuitDlg::PrintedRowLabels() const
{
    // Entry 0 of the names is left out, so the label of row r is name r + 1, matching its bucket.
    return {SuitNames.begin() + 1, SuitNames.end()};
}

// ---------------------------------------------------------------- weather, dive types

CStatWeatherDlg::CStatWeatherDlg() : CStatValueDlg(kTemplate170, kWeatherLayout) {}

std::vector<std::string> CStatWeatherDlg::PrintedRowLabels() const
{
    return {WeatherNames.begin() + 1, WeatherNames.end()};
}

CStatDiveTypeDlg::CStatDiveTypeDlg() : CStatValueDlg(kTemplate171, kDiveTypeLayout) {}

std::vector<std::string> CStatDiveTypeDlg::PrintedRowLabels() const
{
    // Ten loaded names and the fixed one make 11, one for each row of kDiveTypeRows, and must stay
    // in the same order.
    std::vector<std::string> labels =
        StringRun({62548, 62542, 62543, 62544, 62545, 62546, 62547, 62587, 62677, 62678});
    labels.push_back("SCR");
    return labels;
}

// ---------------------------------------------------------------- activities

CStatActivityDlg::CStatActivityDlg() : CStatValueDlg(kTemplate174, kActivityLayout) {}

std::vector<std::string> CStatActivityDlg::PrintedRowLabels() const
{
    std::vector<std::string> labels;
    // The ids are not consecutive in row order: 12 from the first run, 12 from the second and
    // 62561 last make the 25 rows.
    for (unsigned id = 62549; id <= 62560; ++id)
        labels.push_back(StringTable::Load(id));
    for (unsigned id = 62566; id <= 62577; ++id)
        labels.push_back(StringTable::Load(id));
    labels.push_back(StringTable::Load(62561));
    return labels;
}

// With 25 rows a section takes 28 or 29 lines, so the four are split over two pages: counts and
// depth first, duration and air on page 2. Each page is printed on its own and restores the
// window's kind itself.
void CStatActivityDlg::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    CStatPage page(dc, info, m_layout.title);
    const int kind = m_valueKind;
    const int first = info.currentPage == 2 ? 2 : 0;
    for (int section = first; section < first + 2; ++section)
        PrintSection(page, section, kSectionKinds[section] != kAir);
    CollectKind(kind);
}
