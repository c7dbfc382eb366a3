#pragma once
// The split dialog (template 158, "Séparer plongées"): the profile of the dive to be cut,
// a cross-hair over it that follows the mouse, and the minute picked with the left button
// in text 1178, green when the cut lies at the surface with ten minutes or more left
// after it, red otherwise. The colour is a hint: CDiveSplitter::SplitAt decides.

#include "mavix/core/DiveFields.h"
#include "mavix/draw/GraphCursor.h"
#include "platform/gfx/DrawContext.h"
#include "platform/ui/Dialog.h"

class CSplitDiveDlg : public platform::Dialog {
public:
    enum { kIdChart = 1067, kIdMinute = 1178 };
    static constexpr platform::Color kRed = 0x4040FF;
    static constexpr platform::Color kGreen = 0x00FF00;

    explicit CSplitDiveDlg(int diveIndex, QWidget* parent = nullptr);

    // The chart drawn afresh, the cross-hair put back over it.
    void OnPaint();
    // The cross-hair follows the point (dialog client coordinates); with the left button
    // the minute under it is picked.
    void TrackMouse(bool leftButton, platform::Point point);
    void RedrawCursor();
    // The colour of text 1178 by the rule above: text and field.
    platform::Color OnCtlColor() const;

    CDiveFields m_fields;
    CGraphCursor m_cursor;
    int m_chosenMinute = 0;
    int m_diveIndex = 0;
    int m_plotRectSet = 0;
    int m_cursorSample = 0;
    platform::Point m_lastMouse;
    float m_depthAtChoice = 0.0f;  // metres, negative below the surface

protected:
    void exchange(platform::DataExchange& dx) override;
    void showEvent(QShowEvent* event) override;

private:
    int SampleCount() const;
};
