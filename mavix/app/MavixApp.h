#pragma once
// The application object of Mavix, theApp: the start-up in its order (InitInstance), the
// exit (ExitInstance), the tip of the day, the about box, the start-up warning and the
// registration of the logbook file type with the desktop.
//
// The main frame and the view come from the library of the main window; the executable
// hands them over with SetFrameParts before InitInstance (without them the frame is a
// plain one without a view).

#include "platform/ui/SdiFileType.h"
#include "platform/ui/SdiFrame.h"

#include <functional>
#include <memory>
#include <string>

class CMavixApp : public platform::SdiApp {
public:
    enum {
        kIdTipOfTheDay = 105,
        kIdCompatibility = 32824,
        kResourceId = 128,
    };
    // The document string of template 128.
    static const char* const kDocString;

    CMavixApp();
    ~CMavixApp() override;

    bool InitInstance();
    // Saves the settings, then the base exit (the recent-file list).
    int ExitInstance();
    // The splash window takes the event first, then the base.
    bool PreTranslateMessage(QObject* watched, QEvent* event);

    // Points the profile at <program folder>/<name>.ini.
    void SetIniProfile(const std::string& name);
    // The tip dialog at start-up, when the command line allows the splash window and the
    // dialog's show-at-start flag is set.
    void ShowTipAtStartup();
    void OnTipOfTheDay();
    void OnAppAbout();
    // Command 32824: the start-up warning, whatever its setting.
    void OnCompatibility();
    // The desktop entry and the MIME type of *.log logbooks (the shell registration).
    void RegisterShellFileTypes();

    using FrameFactory = std::function<std::unique_ptr<platform::SdiFrame>()>;
    using ViewFactory = std::function<platform::SdiView*(platform::SdiFrame&)>;
    static void SetFrameParts(FrameFactory frame, ViewFactory view);

    // The equipment revision check of start-up (set by the equipment register; nothing is
    // checked without one).
    static void (*s_checkRevisionsDue)();

    std::string m_language;  // the interface language name (string 62764)
    std::string m_tipsFile;  // <program folder>/tips.txt
    platform::SdiRegistration m_registration;  // what the last registration did

    // --- the frame's calls ---
    bool initInstance() override { return InitInstance(); }
    int exitInstance() override { return ExitInstance(); }
    bool preTranslateEvent(QObject* watched, QEvent* event) override
    {
        return PreTranslateMessage(watched, event);
    }
};

extern CMavixApp theApp;
