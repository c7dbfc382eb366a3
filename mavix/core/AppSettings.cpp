/*
 * Holds the program's settings in memory and moves them to and from the INI profile. Load fills
 * the members, with a default for each missing key, and Save writes most of them back in one
 * commit. Tables pair key names with member pointers, so both directions run over the same rows.
 * Window places go their own way: they are kept per screen size, read by Load, but written at once
 * by the Save...Placement and Save...Pos methods. SetScreenSize therefore has to come before Load.
 */
#include "mavix/core/AppSettings.h"

#include "mavix/core/ComputerTypes.h"
#include "mavix/core/StringTable.h"
#include "platform/base/IniProfile.h"

#include <cstdio>
#include <cstring>

CAppSettings theSettings;

namespace {

// Section and key names as the file spells them (Windows-1252 bytes).
constexpr const char* kRecent = "Recent File List";
// These names are the file format: changing a spelling makes existing files fall back to the
// defaults.
constexpr const char* kColorProfile = "Color List Profil";
constexpr const char* kColorNull = "Color List Nullzeiten";
constexpr const char* kColorStat = "Color List Statistik";
constexpr const char* kFenster = "Fenster";
constexpr const char* kAnsicht = "Ansicht";
constexpr const char* kAusruestung = "Ausr\xFCstung";
constexpr const char* kAdressen = "Adressen";
constexpr const char* kAusbildung = "Ausbildungsnachweis";
constexpr const char* kExcel = "Excel";
constexpr const char* kTabelle = "Tabelle";
constexpr const char* kTransfer = "Transfer";
constexpr const char* kImport = "Import";
constexpr const char* kExtern = "ExternApplication";
constexpr const char* kDefault = "Default";
constexpr const char* kPrint = "Print";

// Keys and defaults are matched by position: "Dekolinie" is the fourth key and takes the fourth
// default, 0x0000FF. Reorder or extend both tables together; the same holds for the two pairs
// below.
constexpr const char* kProfileColorKeys[CAppSettings::kProfileColors] = {
    "Profil", "Clipprofil", "Hintergrund", "Dekolinie", "Text", "Linien", "Warnungen", "Funksignal"};
constexpr ColorRef kProfileColorDefaults[CAppSettings::kProfileColors] = {
    0x800000, 0x00C0FF, 0xC0FFFF, 0x0000FF, 0, 0, 0x0000FF, 0x00C0FF};

constexpr const char* kNullColorKeys[CAppSettings::kNullColors] = {
    "Kurve1", "Kurve2", "Kurve3", "Kurve4", "Kurve5", "Hintergrund", "Text", "Linien"};
constexpr ColorRef kNullColorDefaults[CAppSettings::kNullColors] = {
    0x000080, 0x00C0FF, 0x0000FF, 0x800000, 0x808000, 0x80FFFF, 0, 0};

// The last key uses an octal escape because a hexadecimal one would also swallow the letters "be"
// that follow, which are hex digits. An octal escape ends after three digits.
constexpr const char* kStatColorKeys[CAppSettings::kStatColors] = {
    "S\xFC\xDFwasser", "Meerwasser", "Druckkammer", "Unterschnitt", "\334berschnitt"};
constexpr ColorRef kStatColorDefaults[CAppSettings::kStatColors] = {
    0xFF0000, 0x4040FF, 0x00FFFF, 0x00FF00, 0x008000};

// The column-width keys of "Tabelle": a prefix and how many numbered keys it has.
struct ColumnGroup {
    const char* prefix;
    int count;
};
// The order fixes which index of m_columnWidths belongs to which key. The counts add up to 41, so
// valid indexes run from 0 to 40; a group inserted in the middle would shift the indexes of those
// behind it.
constexpr ColumnGroup kColumnGroups[] = {
    {"TabSp", 11}, {"AnzSp", 2}, {"Tpl1Sp", 2}, {"Tpl2Sp", 2}, {"Part1Sp", 2}, {"Part2Sp", 2},
    {"InhSp", 3}, {"AusrSp", 4}, {"AdrSp", 3}, {"UrlSp", 3}, {"NachwSp", 2}, {"CTypSp", 5}};

constexpr int kMinColumnWidth = 8;
constexpr int kMaxColumnWidth = 500;
constexpr unsigned kExternNameString = 62783;

// The nine values of the last download, in file order.
struct TransferKey {
    const char* key;
    std::string CAppSettings::*member;
};
// Load and Save both walk this table, so a value is written under the key it was read from.
const TransferKey kTransferKeys[] = {
    {"SerNum", &CAppSettings::m_lastSerNum},       {"CTyp", &CAppSettings::m_lastComputerType},
    {"AnzTG", &CAppSettings::m_lastDiveCount},     {"Batterie", &CAppSettings::m_lastBattery},
    {"Beeper", &CAppSettings::m_lastBeeper},       {"ZSys", &CAppSettings::m_lastUnitSystem},
    {"ppO2", &CAppSettings::m_lastPpO2},           {"Reserve", &CAppSettings::m_lastReserve},
    {"Atmung", &CAppSettings::m_lastBreathing}};

// The integer keys of "Ansicht", "Excel", "Import", "Default" and "Print", with their
// members and defaults, in the order they are read.
struct IntKey {
    const char* section;
    const char* key;
    int CAppSettings::*member;
    int def;
};
// "W\xE4hrung" is a text and has no row here; "Metrisch" is an integer of the same section, but
// Load and Save handle it by hand.
const IntKey kViewKeys[] = {
    {kAnsicht, "Profilvorschau", &CAppSettings::m_profilePreview, 1},
    {kAnsicht, "Raster", &CAppSettings::m_grid, 1},
    {kAnsicht, "Fadenkreuz", &CAppSettings::m_crosshair, 1},
    {kAnsicht, "Datenfenster", &CAppSettings::m_dataWindow, 1},
    {kAnsicht, "Warnfenster", &CAppSettings::m_startWarning, 1},
    {kAnsicht, "Erweitert", &CAppSettings::m_advanced, 1},
    {kAnsicht, "uhrenhintergrund", &CAppSettings::m_clockBackground, 1},
};
const IntKey kExcelKeys[] = {
    {kExcel, "Felder", &CAppSettings::m_excelFields, 0},
    {kExcel, "Trenn", &CAppSettings::m_excelSeparator, 0},
    {kExcel, "Vorzeichen", &CAppSettings::m_excelSign, 0},
    {kExcel, "Zeitformat", &CAppSettings::m_excelTimeFormat, 0},
};
const IntKey kImportKeys[] = {
    {kImport, "Typ", &CAppSettings::m_importType, 177},
    {kImport, "System", &CAppSettings::m_importSystem, 0},
};
// The "Print" row travels with the "Default" rows, which works because each row names its own
// section.
const IntKey kDefaultKeys[] = {
    {kDefault, "Use", &CAppSettings::m_defaultUse, 0},
    {kDefault, "Level", &CAppSettings::m_defaultLevel, 0},
    {kDefault, "AnzugTyp", &CAppSettings::m_defaultSuitType, 0},
    {kDefault, "Flaschengroesse", &CAppSettings::m_defaultTankVolume, 0},
    {kDefault, "Flaschenmaterial", &CAppSettings::m_defaultTankMaterial, 0},
    {kDefault, "Blei", &CAppSettings::m_defaultWeights, 0},
    {kDefault, "TGTyp", &CAppSettings::m_defaultDiveType, 0},
    {kPrint, "UseLine", &CAppSettings::m_printUseLine, 1},
};

std::string key(const char* prefix, const char* suffix)
{
    return std::string(prefix) + suffix;
}

template <typename Reader>
void readPlace(const Reader& ini, const std::string& section, const char* prefix,
               CAppSettings::StoredPlace& place, bool withMaximized)
{
    // Despite their key names, "_dx" and "_dy" hold the right and bottom edges, not a width and
    // height: SavePlace writes place.right and place.bottom there.
    place.x = ini.getInt(section, key(prefix, "_x"), 0);
    place.y = ini.getInt(section, key(prefix, "_y"), 0);
    place.right = ini.getInt(section, key(prefix, "_dx"), 0);
    place.bottom = ini.getInt(section, key(prefix, "_dy"), 0);
    place.maximized = withMaximized ? ini.getInt(section, key(prefix, "_maximized"), 0) : 0;
    // Missing keys read as 0, so a place that was not stored for this screen size comes out
    // invalid and RestorePlace ignores it.
    place.valid = place.right != 0 && place.bottom != 0;
}

template <typename Reader>
void readCorner(const Reader& ini, const std::string& section, const char* prefix,
                CAppSettings::StoredCorner& corner)
{
    // The default is -1 because 0 is a usable coordinate: a window at 0, 0 counts as stored, while
    // a -1 in either coordinate means no position.
    corner.x = ini.getInt(section, key(prefix, "_x"), -1);
    corner.y = ini.getInt(section, key(prefix, "_y"), -1);
    corner.valid = corner.x != -1 && corner.y != -1;
}

} // namespace

// Turns a flat index into a key by walking the groups and subtracting the count of each one
// passed. Index 12 skips the 11 "TabSp" keys, leaves 1 and gives "AnzSp01"; index 10 gives
// "TabSp10". An index below 0 or behind the last group gives an empty string.
std::string CAppSettings::ColumnWidthKey(int index)
{
    if (index < 0)
        return {};
    for (const ColumnGroup& g : kColumnGroups) {
        if (index < g.count) {
            // Two digits with a leading zero, enough for groups of up to 100 keys, numbered from
            // 00.
            const char number[3] = {char('0' + index / 10), char('0' + index % 10), '\0'};
            return std::string(g.prefix) + number;
        }
        index -= g.count;
    }
    return {};
}

CAppSettings::CAppSettings()
{
    // theSettings is a global, so this runs before main. The colour tables are constexpr and
    // therefore already filled at that point. Each colour set starts as three equal copies:
    // default, current and work. Load and Save do not touch the work copies.
    std::memcpy(m_profileColorsDefault, kProfileColorDefaults, sizeof m_profileColorsDefault);
    std::memcpy(m_profileColors, kProfileColorDefaults, sizeof m_profileColors);
    std::memcpy(m_profileColorsWork, kProfileColorDefaults, sizeof m_profileColorsWork);
    std::memcpy(m_nullColorsDefault, kNullColorDefaults, sizeof m_nullColorsDefault);
    std::memcpy(m_nullColors, kNullColorDefaults, sizeof m_nullColors);
    std::memcpy(m_nullColorsWork, kNullColorDefaults, sizeof m_nullColorsWork);
    std::memcpy(m_statColorsDefault, kStatColorDefaults, sizeof m_statColorsDefault);
    std::memcpy(m_statColors, kStatColorDefaults, sizeof m_statColors);
    std::memcpy(m_statColorsWork, kStatColorDefaults, sizeof m_statColorsWork);
    m_currency = "DM";
    // -1 marks a column without a stored width, the same value Load uses for a missing or unusable
    // one.
    for (int& w : m_columnWidths)
        w = -1;
}

void CAppSettings::SetScreenSize(int width, int height)
{
    // Just records the size; the section name follows when MakeScreenSection next runs, in Load or
    // when a window place is saved.
    m_screenWidth = width;
    m_screenHeight = height;
}

// Builds the section name for the window places, such as "1024x768", so each screen size keeps its
// own set. Two ints of up to 11 characters, the "x" and the NUL need 24 bytes at most, so the
// buffer cannot overflow.
void CAppSettings::MakeScreenSection()
{
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", m_screenWidth, m_screenHeight);
    m_screenSection = text;
}

// Reads all settings anew; a key missing from the file sets its member to the default rather than
// leaving the former value. It can be called again to drop unsaved changes, except for the work
// colours.
void CAppSettings::Load()
{
    // One parse of the file serves every key.
    const platform::IniProfileEdit ini(platform::currentProfile());

    m_lastLogbook = ini.getString(kRecent, "File1", "");

    // The fallback is the default set in the object, filled by the constructor, not the current
    // colour.
    for (int i = 0; i < kProfileColors; ++i)
        m_profileColors[i] = ColorRef(ini.getInt(kColorProfile, kProfileColorKeys[i],
                                                 int(m_profileColorsDefault[i])));
    for (int i = 0; i < kNullColors; ++i)
        m_nullColors[i] = ColorRef(ini.getInt(kColorNull, kNullColorKeys[i],
                                              int(m_nullColorsDefault[i])));
    for (int i = 0; i < kStatColors; ++i)
        m_statColors[i] = ColorRef(ini.getInt(kColorStat, kStatColorKeys[i],
                                              int(m_statColorsDefault[i])));

    m_restorePlaces = ini.getInt(kFenster, "Position", 1);
    // Has to come before the reads below, which take their section name from it.
    MakeScreenSection();
    readPlace(ini, m_screenSection, "MainWindow", m_mainPlace, true);
    readPlace(ini, m_screenSection, "ProfilWindow", m_profilePlace, true);
    // The data window has no maximized state: the flag is false here and in
    // SaveDataWindowPlacement, so the key is neither read nor written.
    readPlace(ini, m_screenSection, "CDisplWindow", m_dataPlace, false);
    readPlace(ini, m_screenSection, "TabWindow", m_tablePlace, true);
    readCorner(ini, m_screenSection, "StatMainWindow", m_statMainPos);
    readCorner(ini, m_screenSection, "StatSubWindow", m_statSubPos);

    for (const IntKey& k : kViewKeys)
        this->*k.member = ini.getInt(k.section, k.key, k.def);
    m_currency = ini.getString(kAnsicht, "W\xE4hrung", "DM");
    m_equipmentFile = ini.getString(kAusruestung, "File", "");
    m_addressFile = ini.getString(kAdressen, "File", "");
    m_trainingFile = ini.getString(kAusbildung, "File", "");
    m_revisionCheck = ini.getInt(kAusruestung, "Autocheck", 0);
    m_metric = ini.getInt(kAnsicht, "Metrisch", 1);
    for (const IntKey& k : kExcelKeys)
        this->*k.member = ini.getInt(k.section, k.key, k.def);
    for (int i = 0; i < kColumnWidths; ++i)
        m_columnWidths[i] = ini.getInt(kTabelle, ColumnWidthKey(i), -1);
    m_comPort = ini.getInt(kTransfer, "Com", 1);
    // The download knows the ports 1 to 8 only.
    if (m_comPort < 1 || m_comPort > 8)
        m_comPort = 1;
    for (const TransferKey& k : kTransferKeys)
        this->*k.member = ini.getString(kTransfer, k.key, "");
    m_rawDump = ini.getInt(kTransfer, "Dump", 0);

    for (const IntKey& k : kImportKeys)
        this->*k.member = ini.getInt(k.section, k.key, k.def);

    // Widths from 8 to 500 are kept; 7, 501 or a damaged value become -1, as if no width were
    // stored.
    for (int& w : m_columnWidths) {
        if (w < kMinColumnWidth || w > kMaxColumnWidth)
            w = -1;
    }

    m_externFile = ini.getString(kExtern, "File", "");
    m_externName = ini.getString(kExtern, "Name", "");
    // An absent or empty name is replaced by the text of the string table, and Save then writes
    // that text like any other name.
    if (m_externName.empty())
        m_externName = StringTable::Load(kExternNameString);
    m_browser = ini.getString(kExtern, "Browser", "");

    for (const IntKey& k : kDefaultKeys)
        this->*k.member = ini.getInt(k.section, k.key, k.def);
    m_defaultSuit = ini.getString(kDefault, "Anzug", "");

    // The computer types keep their own profile data; Save calls the matching SaveProfile.
    theComputerTypes.LoadProfile();
}

// Writes the settings back and returns true when both the INI commit and the computer types
// succeeded. The last logbook and the window places are not written here. The write calls collect
// changes in ini, and commit stores them together.
bool CAppSettings::Save(std::string* error)
{
    platform::IniProfileEdit ini(platform::currentProfile());

    for (int i = 0; i < kProfileColors; ++i)
        ini.writeInt(kColorProfile, kProfileColorKeys[i], int(m_profileColors[i]));
    for (int i = 0; i < kNullColors; ++i)
        ini.writeInt(kColorNull, kNullColorKeys[i], int(m_nullColors[i]));
    for (int i = 0; i < kStatColors; ++i)
        ini.writeInt(kColorStat, kStatColorKeys[i], int(m_statColors[i]));

    ini.writeInt(kFenster, "Position", m_restorePlaces);

    for (const IntKey& k : kViewKeys)
        ini.writeInt(k.section, k.key, this->*k.member);
    ini.writeString(kAnsicht, "W\xE4hrung", m_currency);
    ini.writeInt(kAnsicht, "Metrisch", m_metric);
    ini.writeString(kAusruestung, "File", m_equipmentFile);
    ini.writeInt(kAusruestung, "Autocheck", m_revisionCheck);
    ini.writeString(kAdressen, "File", m_addressFile);
    ini.writeString(kAusbildung, "File", m_trainingFile);
    for (const IntKey& k : kExcelKeys)
        ini.writeInt(k.section, k.key, this->*k.member);
    // Unset columns are written as -1, which Load turns into -1 again.
    for (int i = 0; i < kColumnWidths; ++i)
        ini.writeInt(kTabelle, ColumnWidthKey(i), m_columnWidths[i]);
    ini.writeInt(kTransfer, "Com", m_comPort);
    for (const TransferKey& k : kTransferKeys)
        ini.writeString(kTransfer, k.key, this->*k.member);
    ini.writeInt(kTransfer, "Dump", m_rawDump);
    for (const IntKey& k : kImportKeys)
        ini.writeInt(k.section, k.key, this->*k.member);
    ini.writeString(kExtern, "File", m_externFile);
    ini.writeString(kExtern, "Name", m_externName);
    ini.writeString(kExtern, "Browser", m_browser);
    for (const IntKey& k : kDefaultKeys) {
        ini.writeInt(k.section, k.key, this->*k.member);
        // The suit name is a text and cannot be a row of the integer table, so it is written by
        // hand directly after "AnzugTyp".
        if (k.member == &CAppSettings::m_defaultSuitType)
            ini.writeString(kDefault, "Anzug", m_defaultSuit);
    }

    std::string iniError;
    const bool iniOk = ini.commit(&iniError);
    std::string typesError;
    // Runs even if the commit above failed, so one failure does not keep the other part from being
    // saved.
    const bool typesOk = theComputerTypes.SaveProfile(&typesError);
    if (error) {
        // The text is cleared first, so it is empty after a success. If both parts failed, the two
        // messages are joined with "; ".
        error->clear();
        if (!iniOk)
            *error = iniError;
        if (!typesOk)
            *error += (error->empty() ? "" : "; ") + typesError;
    }
    return iniOk && typesOk;
}

// --- window places ---

bool CAppSettings::SavePlace(const char* prefix, StoredPlace& stored, const WindowPlacement& place,
                             bool withMaximized, std::string* error)
{
    // The section name is rebuilt in case SetScreenSize was called since the last use.
    MakeScreenSection();
    stored.x = place.left;
    stored.y = place.top;
    stored.right = place.right;
    stored.bottom = place.bottom;
    // Becomes 1 only for a window that keeps this state and is maximized at the moment; any other
    // show command is stored as 0.
    stored.maximized = withMaximized && place.showCmd == WindowPlacement::kShowMaximized ? 1 : 0;
    stored.valid = true;

    // The copy in memory is already updated here, so a later restore in this run uses the new
    // place even if the commit fails. The place is stored whether or not m_restorePlaces is set;
    // that setting matters just for restoring.
    platform::IniProfileEdit ini(platform::currentProfile());
    ini.writeInt(m_screenSection, key(prefix, "_x"), stored.x);
    ini.writeInt(m_screenSection, key(prefix, "_y"), stored.y);
    ini.writeInt(m_screenSection, key(prefix, "_dx"), stored.right);
    ini.writeInt(m_screenSection, key(prefix, "_dy"), stored.bottom);
    if (withMaximized)
        ini.writeInt(m_screenSection, key(prefix, "_maximized"), stored.maximized);
    return ini.commit(error);
}

// Copies a stored place into place and returns 1, or returns 0 and leaves place as it was when
// nothing valid is stored or restoring is switched off. It works from memory and does not read the
// file.
int CAppSettings::RestorePlace(const StoredPlace& stored, WindowPlacement& place) const
{
    if (!stored.valid || m_restorePlaces == 0)
        return 0;
    place.left = stored.x;
    place.top = stored.y;
    place.right = stored.right;
    place.bottom = stored.bottom;
    // Otherwise showCmd keeps what the caller put there, so the caller has to set it beforehand.
    if (stored.maximized)
        place.showCmd = WindowPlacement::kShowMaximized;
    return 1;
}

bool CAppSettings::SaveCorner(const char* prefix, StoredCorner& stored, int x, int y,
                              std::string* error)
{
    MakeScreenSection();
    stored.x = x;
    stored.y = y;
    // The same rule as in readCorner, so the position counts as valid or not alike in this run and
    // after the next Load.
    stored.valid = x != -1 && y != -1;

    platform::IniProfileEdit ini(platform::currentProfile());
    ini.writeInt(m_screenSection, key(prefix, "_x"), x);
    ini.writeInt(m_screenSection, key(prefix, "_y"), y);
    return ini.commit(error);
}

bool CAppSettings::SaveMainWindowPlacement(const WindowPlacement& place, std::string* error)
{
    // The prefix and the maximized flag have to match the readPlace call for the same member in
    // Load; otherwise the place is saved under keys that are not read back. This holds for the
    // other placement methods too.
    return SavePlace("MainWindow", m_mainPlace, place, true, error);
}

int CAppSettings::RestoreMainWindowPlacement(WindowPlacement& place) const
{
    return RestorePlace(m_mainPlace, place);
}

bool CAppSettings::SaveProfileWindowPlacement(const WindowPlacement& place, std::string* error)
{
    return SavePlace("ProfilWindow", m_profilePlace, place, true, error);
}

int CAppSettings::RestoreProfileWindowPlacement(WindowPlacement& place) const
{
    return RestorePlace(m_profilePlace, place);
}

bool CAppSettings::SaveTableWindowPlacement(const WindowPlacement& place, std::string* error)
{
    return SavePlace("TabWindow", m_tablePlace, place, true, error);
}

int CAppSettings::RestoreTableWindowPlacement(WindowPlacement& place) const
{
    return RestorePlace(m_tablePlace, place);
}

bool CAppSettings::SaveDataWindowPlacement(const WindowPlacement& place, std::string* error)
{
    return SavePlace("CDisplWindow", m_dataPlace, place, false, error);
}

int CAppSettings::RestoreDataWindowPlacement(WindowPlacement& place) const
{
    return RestorePlace(m_dataPlace, place);
}

bool CAppSettings::SaveStatMainWindowPos(int x, int y, std::string* error)
{
    // The prefix has to be the one Load passes to readCorner for m_statMainPos.
    return SaveCorner("StatMainWindow", m_statMainPos, x, y, error);
}

int CAppSettings::RestoreStatMainWindowPos(int& x, int& y) const
{
    // On 0 the caller's x and y stay unchanged, so they can hold a default position.
    if (!m_statMainPos.valid || m_restorePlaces == 0)
        return 0;
    x = m_statMainPos.x;
    y = m_statMainPos.y;
    return 1;
}

bool CAppSettings::SaveStatSubWindowPos(int x, int y, std::string* error)
{
    return SaveCorner("StatSubWindow", m_statSubPos, x, y, error);
}

int CAppSettings::RestoreStatSubWindowPos(int& x, int& y) const
{
    // Both windows obey the one m_restorePlaces switch, but their positions are valid
    // independently: one may be restored while the other is not.
    if (!m_statSubPos.valid || m_restorePlaces == 0)
        return 0;
    x = m_statSubPos.x;
    y = m_statSubPos.y;
    return 1;
}
