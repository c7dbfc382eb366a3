#pragma once
// The profile window: a child of the main window that shows the selected dive's profile
// graph under a header line (gas, lowest temperature, consumption, no-stop or ascent
// result), with the cursor that the keys and the mouse move and that the simulation
// windows follow. The graph is drawn into a picture of the client's size, which the
// replay in idle time draws its segments into; the cursor goes over it when painted.

#include "kovenwin/model/ModelTables.h"
#include "platform/gfx/DrawContext.h"
#include "platform/ui/Form.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class TDiveRec;

class TGraphDlg : public platform::Form {
public:
    TGraphDlg();
    ~TGraphDlg() override;

    // The selected dive changed: with a profile the window shows it and the replay starts
    // from its beginning; without, the window and the simulation windows go.
    void ShowDive(TDiveRec* dive);
    // The header line of a dive (the work buffer must hold its profile).
    static std::string DrawHeader(const TDiveRec& dive);

    // A key of the cursor (Left, Right, with Ctrl alone a minute; Home; End): true when it
    // was one. The simulation windows then show the cursor's sample.
    bool CursorKey(int key, Qt::KeyboardModifiers modifiers);
    // One call of the replay in idle time: true while there is replay work left.
    bool ReplayIdle();

    // The rectangle the graph is drawn into, in client pixels.
    platform::Rect GraphRect() const;
    // The picture as it stands (redrawn first when it is out of date).
    const QImage& Picture();
    // Places the window from desktop record 2 (while it is shown).
    void SavePlacement() const;

    // Told about refused table files, once for each file and reason while they last.
    static std::function<void(const std::vector<TTableProblem>&)> ReportTableProblems;
    // A print run is on: the replay waits.
    static bool PrintRunning;

    void FormCreate();
    void FormResize();

protected:
    void formResize() override { FormResize(); }

private:
    void FormPaint(platform::DrawContext& dc);
    void FormMouse(platform::Form::MouseAct act, QPoint pos);
    void redrawPicture();
    void moveCursor(int sample);
    void reportOnce(const std::vector<TTableProblem>& problems);

    bool dirty_ = true;
    bool dragging_ = false;
    QSize drawnSize_;
    std::set<std::string> reported_;
};

extern TGraphDlg* GraphDlg;
