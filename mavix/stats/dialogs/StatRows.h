#pragma once
// The rows of a chart window's template, made by code into the template's row area (a
// widget named "rowArea"): row r has its value controls 1184 + 6r ... and its bar 1188 + 6r,
// the 25th row 1243, 1315, 1321, 1330 and bar 1332, row labels 1183 + 6r or the ids or
// texts the chart gives, then the chart's further rows ("Ø:", "Min:", "Max:") with their
// own ids, and over them a header with the column titles and the axis control.

#include <string>
#include <vector>

class QDialog;

struct StatExtraRow {
    std::string title;
    std::vector<int> values;
    int bar = 0;
};

struct StatRowLayout {
    int rows = 0;
    int values = 4;                       // value controls a row: 4, or 3 without chamber
    bool labelIdsByRow = false;           // labels 1183 + 6r
    std::vector<int> labelIds;            // else these label ids, when given
    std::vector<std::string> labelTexts;  // else these fixed texts (Windows-1252)
    std::vector<StatExtraRow> extra;
    int axisId = 1331;
};

// The ids of row r (0-based).
int StatValueId(int row, int column);
int StatBarId(int row);
int StatLabelId(int row);

// Builds the rows into the dialog's row area (the dialog's ids are bound afterwards).
void BuildStatRows(QDialog* dialog, const StatRowLayout& layout);

// The template setup of a chart window: the Designer form, then its rows.
template <class UiClass, const StatRowLayout& Layout>
void SetupStatChart(QDialog* dialog)
{
    UiClass form;
    form.setupUi(dialog);
    BuildStatRows(dialog, Layout);
}
