#pragma once
// Templates 192 and 191: the partner list and the site list. The first list shows every
// key with its dive count, the second the sub-entries of the key selected in the first;
// a click on a header of the first list sorts both, and the sorted column's title begins
// with ">> ". The mode "&Total" counts every dive, "&Année" those of the year chosen
// with the spin button. The column widths go to the settings when the dialog closes.

#include "mavix/stats/FrequencyStats.h"
#include "platform/ui/Dialog.h"

// What the two lists share; each dialog gives its stats, its titles and its widths.
class CFrequencyStatDlg : public platform::Dialog {
public:
    static constexpr int kFirstList = 1112;
    static constexpr int kSecondList = 1113;

    struct Layout {
        unsigned firstTitle;     // string of column 0 of the first list
        unsigned secondTitle;    // string of column 0 of the second list
        int firstWidths;         // the two widths of the first list in the settings
        int secondWidths;
        bool showsNewSubTexts;   // text 1358
    };

protected:
    CFrequencyStatDlg(const platform::DialogTemplate& tmpl, CFrequencyStats& stats,
                      const Layout& layout, QWidget* parent);

    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void closing() override;

    void MakeFirstColumns();
    void MakeSecondColumns();
    void FillFirstList();
    void FillSecondList();
    // Sorts by name (column 0) or by dive count (1) and shows the lists again.
    void SortAndShow(int column);

private:
    void MakeColumns(int id, unsigned title);
    void ApplyWidths(int id, int index);
    // A radio button or the year changed: the controls read, the lists gathered again in
    // the recorded sort.
    void Regather(bool enableSpin);
    void OnItemChanged();

    CFrequencyStats& m_stats;
    Layout m_layout;
    int m_shown = 0;
    int m_firstColumnsMade = 0;
    int m_secondColumnsMade = 0;
    bool m_gathering = false;
};

class CPartnerStatDlg : public CPartnerStats, public CFrequencyStatDlg {
public:
    explicit CPartnerStatDlg(QWidget* parent = nullptr);

    void FillPartnerList() { FillFirstList(); }
    void FillPlaceList() { FillSecondList(); }
    void MakePartnerColumns() { MakeFirstColumns(); }
    void MakePlaceColumns() { MakeSecondColumns(); }
    void SortByName() { SortAndShow(0); }
    void SortByCount() { SortAndShow(1); }
};

class CSiteStatDlg : public CSiteStats, public CFrequencyStatDlg {
public:
    explicit CSiteStatDlg(QWidget* parent = nullptr);

    void FillPlaceList() { FillFirstList(); }
    void FillSiteList() { FillSecondList(); }
    void MakePlaceColumns() { MakeFirstColumns(); }
    void MakeSiteColumns() { MakeSecondColumns(); }
    void SortByName() { SortAndShow(0); }
    void SortByCount() { SortAndShow(1); }
};
