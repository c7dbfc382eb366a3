/*
 * Fills a chart window's row area with a grid of labels, sunken value fields and fixed-size bar
 * fields under a line of column titles and a scale. A control with an id carries it in the
 * property ctrlId, and the id functions here are shared with the code that later writes figures
 * and paints bars. The form must be set up first, because the area is looked up in it by name.
 */
#include "mavix/stats/dialogs/StatRows.h"

#include "platform/base/Cp1252.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int kBarWidth = 240;
constexpr int kBarHeight = 13;
constexpr int kValueWidth = 48;
// By the formula row 24 would get 1328 to 1331, and 1331 is the default axis id, so its values
// have ids of their own.
const int kLastRowValues[4] = {1243, 1315, 1321, 1330};

QLabel* Control(QWidget* parent, int id, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    if (id != 0)
        label->setProperty("ctrlId", id);
    return label;
}

QLabel* ValueControl(QWidget* parent, int id)
{
    QLabel* v = Control(parent, id);
    v->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setMinimumWidth(kValueWidth);
    return v;
}

QLabel* BarControl(QWidget* parent, int id)
{
    QLabel* bar = Control(parent, id);
    bar->setFixedSize(kBarWidth, kBarHeight);
    return bar;
}

} // namespace

int StatValueId(int row, int column)
{
    if (row == 24)
        return kLastRowValues[column];
    // A row takes six ids in sequence: label, four values, bar. Row 2, column 1 gives 1184 + 12 +
    // 1 = 1197.
    return 1184 + 6 * row + column;
}

int StatBarId(int row) { return row == 24 ? 1332 : 1188 + 6 * row; }

int StatLabelId(int row) { return 1183 + 6 * row; }

void BuildStatRows(QDialog* dialog, const StatRowLayout& layout)
{
    auto* area = dialog->findChild<QWidget*>(QStringLiteral("rowArea"));
    if (!area)
        return;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);

    // The header: the column titles and the scale of the bars.
    static const std::string chamber = "Ch. d\xE9" "co";
    const char* titles[] = {"Total", "Eau douce", "Eau de mer", chamber.c_str()};
    for (int c = 0; c < layout.values; ++c) {
        QLabel* t = Control(area, 0, platform::toQString1252(titles[c]));
        t->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        grid->addWidget(t, 0, 1 + c);
    }
    auto* scale = new QHBoxLayout;
    scale->addWidget(Control(area, 0, QStringLiteral("0")));
    scale->addStretch(1);
    QLabel* axis = Control(area, layout.axisId);
    axis->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    scale->addWidget(axis);
    // The box is as wide as a bar, so the 0 and the axis figure stand over the two ends of the
    // bars.
    auto* scaleBox = new QWidget(area);
    scaleBox->setFixedWidth(kBarWidth);
    scaleBox->setLayout(scale);
    scale->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(scaleBox, 0, 1 + layout.values);

    for (int r = 0; r < layout.rows; ++r) {
        // Ids by row win over listed ids, and those over fixed texts; a row past the end of the
        // lists gets an empty label without an id.
        int labelId = 0;
        QString text;
        if (layout.labelIdsByRow)
            labelId = StatLabelId(r);
        else if (r < int(layout.labelIds.size()))
            labelId = layout.labelIds[std::size_t(r)];
        else if (r < int(layout.labelTexts.size()))
            text = platform::toQString1252(layout.labelTexts[std::size_t(r)]);
        grid->addWidget(Control(area, labelId, text), 1 + r, 0);
        for (int c = 0; c < layout.values; ++c)
            grid->addWidget(ValueControl(area, StatValueId(r, c)), 1 + r, 1 + c);
        grid->addWidget(BarControl(area, StatBarId(r)), 1 + r, 1 + layout.values);
    }
    int line = 1 + layout.rows;
    for (const StatExtraRow& extra : layout.extra) {
        grid->addWidget(Control(area, 0, platform::toQString1252(extra.title)), line, 0);
        for (std::size_t c = 0; c < extra.values.size(); ++c)
            grid->addWidget(ValueControl(area, extra.values[c]), line, 1 + int(c));
        grid->addWidget(BarControl(area, extra.bar), line, 1 + layout.values);
        ++line;
    }
}
