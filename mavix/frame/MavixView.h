#pragma once
// The one view of Mavix, a form on template 101: the list of every dive at the left, the
// fields of the current dive as texts at the right, and the button 1066 that doubles as a
// small drawing of the current dive's profile.
//
// The view is the logbook's observer: a change of the store marks the document modified
// and asks for an update, which runs once the event loop is free (UpdateView); it
// consumes the refresh flags (list refill, preview refresh, pending line update), selects
// the current line and shows the fields.

#include "mavix/core/DiveFields.h"
#include "mavix/core/LogbookObserver.h"
#include "platform/gfx/DrawContext.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SdiFrame.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <string>

class CMavixView;

// The one view (null while none exists).
extern CMavixView* theView;
// A dive (1-based) whose list line is drawn again at the next update; 0 none.
extern int thePendingLineUpdate;
// The preview button is at least 300 x 200 pixels.
extern int theLargePreview;
// Set by the preview switch: the next update places the preview button anew.
extern int thePreviewSizeChanged;
// An equipment revision is due: the view shows the reminder after its first paint.
extern int theRevisionDue;

class CMavixView : public platform::Dialog,
                   public platform::SdiView,
                   public CLogbookObserver,
                   public platform::PrintClient {
public:
    enum {
        kIdList = 1039,
        kIdPreview = 1066,
        kIdNotes = 1064,
        kIdComputerType = 1046,
        kIdProfileKind = 1065
    };
    // Context menu 212 and the commands its items stand for.
    enum { kMenuEdit = 32831, kMenuNew = 32832, kMenuDelete = 32833 };

    explicit CMavixView(QWidget* parent = nullptr);
    // The view as the frame makes it.
    static platform::SdiView* Make(platform::SdiFrame& frame);
    ~CMavixView() override;

    // --- services ---
    // The current dive becomes n: its line is selected, the list focused, the fields
    // shown and the preview drawn again.
    void GoToDive(int n);
    // Refills the list from the logbook and selects the last line.
    void FillDiveList();
    // The decompression span of a profile: first = the first sample with flag bit 0 (-1
    // when none); last = count - 1, or the last index after first whose bit 0 is clear.
    static void FindDecoSpan(int& first, int& last, const DiveSample* samples, int count);
    // Draws the preview of the current dive into rect (device pixels).
    void DrawProfilePreview(platform::DrawContext& dc, const platform::Rect& rect);
    // Consumes the refresh flags: list refill (with the unit labels), preview, line update.
    void OnDraw();
    // What a paint of the form does: places the preview button after a preview switch,
    // draws the preview again, runs OnDraw, selects the current line and shows the fields.
    void UpdateView();
    void ShowFields();
    void SetUnitLabels();
    // The layout of the list, the notes and the preview button for the view's size.
    void LayoutControls();

    // The line of dive n as the list shows it (Windows-1252).
    std::string DiveListLine(int n) const;
    // The preview as last drawn (null while the preview is off).
    const QImage& PreviewImage() const { return m_preview; }

    // --- what the logbook asks of its view ---
    void MarkDocumentModified() override;
    void RequestViewUpdate() override;
    void SetPendingLineUpdate(int dive) override;
    void PostViewPaint() override;

    // --- printing (MavixViewPrint.cpp): the print job's kind on the page loop ---
    // Print (57607, 57608 print direct) and preview (57609).
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // The print job's preparation, then the print dialog; the job is reset when either
    // fails or is cancelled.
    bool OnPreparePrinting(platform::PrintInfo& info);
    void OnBeginPrinting(platform::DrawContext& dc, platform::PrintInfo& info);
    void OnEndPrinting(platform::PrintInfo& info);
    void OnPrepareDC(platform::DrawContext& dc, platform::PrintInfo& info);
    void OnPrint(platform::DrawContext& dc, platform::PrintInfo& info);
    // Where print direct puts its pages without a printer: <logbook name>.pdf beside the
    // logbook, or <name>-2.pdf, -3 ... when that file exists.
    static std::string PdfBesideLogbook();

    bool preparePrinting(platform::PrintInfo& info) override { return OnPreparePrinting(info); }
    void beginPrinting(platform::DrawContext& dc, platform::PrintInfo& info) override
    {
        OnBeginPrinting(dc, info);
    }
    void preparePage(platform::DrawContext& dc, platform::PrintInfo& info) override
    {
        OnPrepareDC(dc, info);
    }
    void printPage(platform::DrawContext& dc, platform::PrintInfo& info) override
    {
        OnPrint(dc, info);
    }
    void endPrinting(platform::PrintInfo& info) override { OnEndPrinting(info); }

    // --- the view of the single-document frame ---
    QWidget* widget() override { return this; }
    void onInitialUpdate() override;
    void onUpdate() override;

    // --- links to the rest of the program ---
    // Posts a command to the main frame (edit 32775, new 32777, delete 57635); without
    // one the frame's route takes it.
    std::function<void(int command)> m_postCommand;
    // Opens the profile window modally; without one the button 1066 is disabled.
    std::function<void()> m_openProfileWindow;
    void SetProfileWindowOpener(std::function<void()> opener);
    // The profile window of the button 1066 and of the frame's command: opened modally,
    // then the then current dive's line selected, its fields shown and the preview drawn.
    void OpenProfileWindow();

    CDiveFields m_fields;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    // A form has no OK or Cancel: Enter and Escape do nothing.
    void okPressed() override {}
    void cancelPressed() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

public:
    // The right-click menu 212 at a screen point; its choice is posted to the frame.
    void ShowContextMenu(QPoint global);

private:
    void InstallPrinting();
    void OnListSelection();
    void OnListDoubleClick();
    void UpdateLine(int n);
    void SelectCurrentLine();
    void RedrawPreview();
    void ApplyControlColors();
    void ScheduleUpdate();
    void PostCommand(int command);

    int m_previewRefresh = 1;
    QRect m_previewPlace;        // the button's place in the template
    bool m_previewPlaceStored = false;
    QImage m_preview;
    bool m_updateScheduled = false;
    bool m_firstShow = true;
};
