#pragma once
// Every user setting of Mavix, held in memory from start to exit: filled from the
// program's INI file (the current profile, "Mavix.ini" beside the program) by Load at
// start-up and written back by Save at exit; window places are written as their windows
// close.

#include <cstdint>
#include <string>

// A colour as 0x00BBGGRR.
using ColorRef = uint32_t;

// The place of a window as the frames hand it over: its normal (not maximized) rectangle
// and its show state.
struct WindowPlacement {
    enum { kShowNormal = 1, kShowMaximized = 3 };
    int showCmd = kShowNormal;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CAppSettings {
public:
    enum { kProfileColors = 8, kNullColors = 8, kStatColors = 5 };

    // Indices into m_columnWidths, in the order of the keys of section "Tabelle".
    enum ColumnWidth {
        TabSp00 = 0,   // table view, 11 columns
        AnzSp00 = 11,  // statistics, 2
        Tpl1Sp00 = 13, // site statistics, 2 + 2
        Tpl2Sp00 = 15,
        Part1Sp00 = 17, // partner statistics, 2 + 2
        Part2Sp00 = 19,
        InhSp00 = 21,  // certificates, 3
        AusrSp00 = 24, // equipment, 4
        AdrSp00 = 28,  // addresses, 3
        UrlSp00 = 31,  // trips, 3
        NachwSp00 = 34, // training, 2
        CTypSp00 = 36, // computer types, 5
        kColumnWidths = 41
    };
    // The key of a column width ("TabSp03"); empty for an index out of range.
    static std::string ColumnWidthKey(int index);

    // A stored window place: valid flag and values (right and bottom, not width and height).
    struct StoredPlace {
        bool valid = false;
        int x = 0;
        int y = 0;
        int right = 0;
        int bottom = 0;
        int maximized = 0;
    };
    // A stored top-left corner.
    struct StoredCorner {
        bool valid = false;
        int x = -1;
        int y = -1;
    };

    CAppSettings();

    // Reads every key from the current profile, then the user computer types.
    void Load();
    // Writes every key but the recent-file list and the window places, then the user
    // computer types. False (with a reason) when a write failed.
    bool Save(std::string* error = nullptr);

    // The size of the screen, for the section that keeps the window places of each screen
    // size. The window layer sets it before Load.
    void SetScreenSize(int width, int height);
    // Builds m_screenSection, "%dx%d" of the screen size.
    void MakeScreenSection();

    // Window places: Save stores the place, marks it valid and writes its keys at once;
    // Restore returns 0 when the place is not valid or restoring is off (Fenster/Position
    // 0), else fills the rectangle (and show state 3 when maximized) and returns 1.
    bool SaveMainWindowPlacement(const WindowPlacement& place, std::string* error = nullptr);
    int RestoreMainWindowPlacement(WindowPlacement& place) const;
    bool SaveProfileWindowPlacement(const WindowPlacement& place, std::string* error = nullptr);
    int RestoreProfileWindowPlacement(WindowPlacement& place) const;
    bool SaveTableWindowPlacement(const WindowPlacement& place, std::string* error = nullptr);
    int RestoreTableWindowPlacement(WindowPlacement& place) const;
    bool SaveDataWindowPlacement(const WindowPlacement& place, std::string* error = nullptr);
    int RestoreDataWindowPlacement(WindowPlacement& place) const;
    bool SaveStatMainWindowPos(int x, int y, std::string* error = nullptr);
    int RestoreStatMainWindowPos(int& x, int& y) const;
    bool SaveStatSubWindowPos(int x, int y, std::string* error = nullptr);
    int RestoreStatSubWindowPos(int& x, int& y) const;

    // --- the settings, in the order of the file's sections ---
    std::string m_lastLogbook;    // Recent File List/File1 (read only here)
    std::string m_equipmentFile;  // Ausrüstung/File
    std::string m_addressFile;    // Adressen/File
    std::string m_trainingFile;   // Ausbildungsnachweis/File
    int m_revisionCheck = 0;      // Ausrüstung/Autocheck

    ColorRef m_profileColors[kProfileColors];         // Color List Profil
    ColorRef m_profileColorsWork[kProfileColors];     // working copy of the colour dialog
    ColorRef m_profileColorsDefault[kProfileColors];
    ColorRef m_nullColors[kNullColors];               // Color List Nullzeiten
    ColorRef m_nullColorsWork[kNullColors];
    ColorRef m_nullColorsDefault[kNullColors];
    ColorRef m_statColors[kStatColors];               // Color List Statistik
    ColorRef m_statColorsWork[kStatColors];
    ColorRef m_statColorsDefault[kStatColors];

    int m_profilePreview = 1;     // Ansicht/Profilvorschau
    int m_restorePlaces = 1;      // Fenster/Position
    int m_grid = 1;               // Ansicht/Raster
    int m_crosshair = 1;          // Ansicht/Fadenkreuz
    int m_dataWindow = 1;         // Ansicht/Datenfenster
    int m_metric = 1;             // Ansicht/Metrisch: 1 metric, 0 imperial
    int m_excelFields = 0;        // Excel/Felder
    int m_excelSeparator = 0;     // Excel/Trenn
    int m_excelSign = 0;          // Excel/Vorzeichen
    int m_excelTimeFormat = 0;    // Excel/Zeitformat
    int m_startWarning = 1;       // Ansicht/Warnfenster
    int m_advanced = 1;           // Ansicht/Erweitert: the *.add fields

    std::string m_currency;       // Ansicht/Währung

    int m_columnWidths[kColumnWidths]; // Tabelle, -1 = the list's own default

    int m_comPort = 1;            // Transfer/Com, 1-8

    int m_importType = 177;       // Import/Typ
    int m_importSystem = 0;       // Import/System

    std::string m_externFile;     // ExternApplication/File
    std::string m_externName;     // ExternApplication/Name (menu caption)
    std::string m_browser;        // ExternApplication/Browser

    // Transfer: values of the last download
    std::string m_lastSerNum;     // SerNum
    std::string m_lastComputerType; // CTyp
    std::string m_lastDiveCount;  // AnzTG
    std::string m_lastBattery;    // Batterie
    std::string m_lastBeeper;     // Beeper
    std::string m_lastUnitSystem; // ZSys
    std::string m_lastPpO2;       // ppO2
    std::string m_lastReserve;    // Reserve
    std::string m_lastBreathing;  // Atmung

    int m_rawDump = 0;            // Transfer/Dump

    // Default: new-dive defaults
    int m_defaultUse = 0;         // Use
    int m_defaultLevel = 0;       // Level: altitude class
    int m_defaultSuitType = 0;    // AnzugTyp
    std::string m_defaultSuit;    // Anzug: suit model
    int m_defaultTankVolume = 0;  // Flaschengroesse, hundredths of a litre
    int m_defaultTankMaterial = 0; // Flaschenmaterial
    int m_defaultWeights = 0;     // Blei, hundredths of a kilogram
    int m_defaultDiveType = 0;    // TGTyp: dive-type bits 2-7

    int m_printUseLine = 1;       // Print/UseLine
    int m_clockBackground = 1;    // Ansicht/uhrenhintergrund

    StoredPlace m_mainPlace;      // MainWindow_*
    StoredPlace m_profilePlace;   // ProfilWindow_*
    StoredPlace m_dataPlace;      // CDisplWindow_* (no maximized key)
    StoredPlace m_tablePlace;     // TabWindow_*
    StoredCorner m_statMainPos;   // StatMainWindow_*
    StoredCorner m_statSubPos;    // StatSubWindow_*

    std::string m_screenSection;  // "1024x768"

private:
    bool SavePlace(const char* prefix, StoredPlace& stored, const WindowPlacement& place,
                   bool withMaximized, std::string* error);
    int RestorePlace(const StoredPlace& stored, WindowPlacement& place) const;
    bool SaveCorner(const char* prefix, StoredCorner& stored, int x, int y, std::string* error);

    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

extern CAppSettings theSettings;
