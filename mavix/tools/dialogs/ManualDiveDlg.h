#pragma once
// The manual dive dialog (template 160, "Données manuelles plongée "): a hand-made depth
// profile for the current dive when it has none from a dive computer. A dive without
// profile gets one built from its maximum depth and dive time; dragging with the left
// button over the chart moves the sample under the mouse to the depth under it (never
// below the maximum depth). For the sample under the cursor a small computer display and
// the gauges show depth, time, tank pressure left and consumption. "&Copier", "C&oller"
// and "&Effacer" exchange profiles with the profile clipboard, "De&co 92" shows the DECO 92
// plan of the dive up to the cursor as second profile; OK writes the profile as
// raw rows with the hand-made signature; "&Profil effacer" removes the dive's profile.
// Everything happens on a working copy of the dive until OK or "&Profil effacer".
//
// A dive time below 0 or above 211 minutes takes no hand-made profile: the dialog says so
// and does not open.

#include "mavix/core/DiveFields.h"
#include "mavix/draw/GraphCursor.h"
#include "mavix/tools/ManualProfile.h"
#include "platform/gfx/DrawContext.h"
#include "platform/ui/Dialog.h"

class CManualDiveDlg : public platform::Dialog {
public:
    enum {
        kIdChart = 1067,
        kIdCopy = 1019,
        kIdPaste = 1020,
        kIdErase = 1021,
        kIdDeleteProfile = 1022,
        kIdDeco = 1023,
        kIdGrid = 1142,
        kIdCrossHair = 1143,
        kIdGauges = 1153,
        kIdDisplay = 1151,
        kIdDepth = 1148,
        kIdMinute = 1147,
        kIdMaxDepth = 1146,
        kIdPressure = 1149,
        kIdComputerType = 1046,
        kIdConsumption = 1058,
        kIdDiveMaxDepth = 1053,
        kIdMeanDepth = 1054,
        kIdPressureUsed = 1057,
    };

    explicit CManualDiveDlg(QWidget* parent = nullptr);

    // The built profile of the working copy into depths; its sample count.
    int BuildManualProfile(ManualDepths& depths) const;
    // The mean depth of the working copy's samples; its consumption follows.
    float AverageDepthAndSac();
    // The raw rows of the working copy from profileDepths.
    void EncodeProfileRows();
    // Gauges and chart of the working copy, the cursor put back over it.
    void DrawGraph();
    void RedrawCursor();
    // The gauge panel; maxMark in metres.
    void DrawGauges(double consumption, double level, double depth, double remainingPressure,
                    double maxMark);
    // The tank pressure in bar left after sample n of the working copy (-1 without tank).
    double RemainingPressure(int n) const;

    CDiveFields m_fields;
    CGraphCursor m_cursor;
    int m_diveIndex = 0;
    DiveRecord m_work{};
    bool m_plotRectSet = false;
    int m_cursorSample = 0;
    platform::Point m_lastMouse;
    ManualDepths m_profileDepths{};
    int m_sampleCount = 0;
    int m_yMax = 0;
    int m_yStep = 0;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void okPressed() override;
    void showEvent(QShowEvent* event) override;

private:
    void OnMouse(const platform::MouseInput& in);
    void OnSwitch();
    void OnCopy();
    void OnPaste();
    void OnErase();
    void OnDeleteProfile();
    void OnDeco92();
    void DrawGaugesAtCursor();
    DiveSample SampleAt(int i) const;
};
