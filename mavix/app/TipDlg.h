#pragma once
// The tip of the day (dialog 104): one tip of the tips file at a time, "&Prochain" for
// the next, and the check box that shows the dialog at start-up. Where the file was left
// is kept in the INI file (Tip/FilePos) together with the file's time stamp
// (Tip/TimeStamp): an edited file starts again at its first tip.

#include "platform/ui/Dialog.h"

#include <cstdio>
#include <string>

// Reads the next tip of an open tips file into text: the next line (read in pieces of up
// to 999 characters) that does not start with a tab, a line feed, a blank or ';', again
// from the start at the end of the file; empty after one full pass without a tip. False
// when the file could not be taken back to its start.
bool ReadNextTip(FILE* file, std::string& text);

class CTipDlg : public platform::Dialog {
public:
    enum { kIdFrame = 1000, kIdStartup = 1001, kIdNext = 1002, kIdTip = 1004 };

    // Reads the settings and opens the tips file (the application's tips file path).
    explicit CTipDlg(QWidget* parent = nullptr);
    // Stores the file position and closes the file.
    ~CTipDlg() override;

    // Reads the next tip into text: the next line that does not start with a tab, a line
    // feed, a blank or ';', from the start again at the end of the file.
    void GetNextTipString(std::string& text);
    // "&Prochain".
    void OnNextTip();

    int m_bStartup = 1;     // show at start-up (check box 1001)
    std::string m_strTip;   // static text 1004
    FILE* m_pStream = nullptr;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void okPressed() override;

private:
    void DrawHeader(platform::DrawContext& dc, int width, int height);
};
