/*
 * Keeps a list of rows in name order and answers queries either by type code or by row index. The
 * constructor fills it with the built-in rows, and a profile load then merges file rows into it
 * through the same add-or-update path, so a code added that way occupies one row. Sorting also
 * hands out the import and air positions, so these are current only after a sort has followed the
 * last change. Row indices and positions shift whenever the table is sorted, while the code stays
 * the lasting key of a row.
 */
#include "mavix/core/ComputerTypes.h"

#include "platform/base/IniProfile.h"
#include "platform/base/Paths.h"

#include <cstring>
#include <utility>

CComputerTypes theComputerTypes;

namespace {

// Copies a name into a row, cut to 83 characters (and at a NUL), NUL-terminated.
void setName(ComputerTypeEntry& row, const char* name)
{
    // Zeroing the whole field first supplies the terminating NUL, since at most 83 of the 84 bytes
    // are copied afterwards. A null name leaves the row with an empty name.
    std::memset(row.name, 0, sizeof row.name);
    if (!name)
        return;
    size_t n = 0;
    while (n < CComputerTypes::kMaxNameLength && name[n] != '\0')
        ++n;
    std::memcpy(row.name, name, n);
}

// A row's name, never read past its 84 bytes.
size_t nameLength(const ComputerTypeEntry& row)
{
    return strnlen(row.name, sizeof row.name);
}

void copyName(char* out, const ComputerTypeEntry& row)
{
    // The destination must hold 84 bytes: up to 83 of the name and the NUL written behind them.
    const size_t limit = CComputerTypes::kMaxNameLength;
    const size_t n = nameLength(row) < limit ? nameLength(row) : limit;
    std::memcpy(out, row.name, n);
    out[n] = '\0';
}

// Byte-wise comparison of two names as unsigned characters; letter case counts.
bool nameGreater(const ComputerTypeEntry& a, const ComputerTypeEntry& b)
{
    // The common length is compared first, and when it is equal the longer name counts as greater.
    // "Corvex Zevra" therefore sorts before "Corvex Zevra Nitrox".
    const size_t na = nameLength(a);
    const size_t nb = nameLength(b);
    const int c = std::memcmp(a.name, b.name, na < nb ? na : nb);
    if (c != 0)
        return c > 0;
    return na > nb;
}

std::string sectionOf(int code)
{
    return std::to_string(code);
}

} // namespace

CComputerTypes::CComputerTypes()
{
    AddBuiltIns();
}

CComputerTypes::~CComputerTypes() = default;

// Rows go in unsorted and one sort at the end orders and numbers them, which avoids a sort for
// each row.
void CComputerTypes::AddBuiltIns()
{
    struct BuiltIn {
        int code;
        const char* name;
        int gas;
        int airIntegration;
        int isImport;
    };
    // Different codes may share a name, as 68 and 52 do, so a name does not identify a row.
    static const BuiltIn rows[] = {
        {0, "Handeintrag", 0, 0, 0},
        {177, "Citizen Hyper Aqualand", 0, 0, 1},
        {178, "Citizen ProMaster", 0, 0, 1},
        {179, "Mares Guardian", 0, 0, 1},
        {68, "Corvex Zevra", 0, 1, 0},
        {52, "Corvex Zevra", 0, 1, 0},
        {244, "Corvex Zevra Nitrox", 1, 1, 0},
        {31, "Corvex Orvan", 0, 0, 0},
        {63, "Corvex Orvan", 0, 0, 0},
        {255, "Corvex Orvan Nitrox", 1, 0, 0},
        {30, "Corvex Lumesk", 0, 0, 0},
        {28, "Corvex Vesha", 0, 1, 0},
        {29, "Spiro Monitor 2 Plus", 0, 0, 0},
        {61, "Spiro Monitor 2 Plus", 0, 0, 0},
        {72, "Spiro Monitor 3 Air", 0, 1, 0},
        {64, "Mares Genius", 0, 1, 0},
        {164, "Corvex Zevra O2", 2, 1, 0},
    };
    for (const BuiltIn& r : rows)
        Add(r.code, r.name, r.gas, r.airIntegration, r.isImport, 0, 1);
    Sort();
}

// Drops the built-in rows too; only the constructor puts them in.
void CComputerTypes::Clear()
{
    m_rows.clear();
}

const ComputerTypeEntry* CComputerTypes::EntryOf(int code) const
{
    // The pointer refers into the vector, so it must not be kept across an add, a sort or a clear.
    const int row = Find(code);
    return row < 0 ? nullptr : &m_rows[size_t(row)];
}

int CComputerTypes::Find(int code) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].code == code)
            return int(i);
    }
    return -1;
}

int CComputerTypes::GetName(char* out, int code) const
{
    const ComputerTypeEntry* row = EntryOf(code);
    if (!row || !out)
        return 0;
    copyName(out, *row);
    return 1;
}

int CComputerTypes::GetName(std::string& out, int code) const
{
    const ComputerTypeEntry* row = EntryOf(code);
    if (!row)
        return 0;
    out.assign(row->name, nameLength(*row));
    return 1;
}

int CComputerTypes::HasAirIntegration(int code) const
{
    const ComputerTypeEntry* row = EntryOf(code);
    return row ? row->airIntegration : 0;
}

int CComputerTypes::IsNitrox(int code) const
{
    const ComputerTypeEntry* row = EntryOf(code);
    // The import test matters because a profile may give an import row any gas; such a row counts
    // as neither nitrox nor oxygen.
    return row && row->gas == kGasNitrox && row->isImport == 0 ? 1 : 0;
}

int CComputerTypes::IsOxygen(int code) const
{
    const ComputerTypeEntry* row = EntryOf(code);
    return row && row->gas == kGasOxygen && row->isImport == 0 ? 1 : 0;
}

int CComputerTypes::IsImport(int code) const
{
    const ComputerTypeEntry* row = EntryOf(code);
    return row ? row->isImport : 0;
}

int CComputerTypes::IsAir(int code) const
{
    const ComputerTypeEntry* row = EntryOf(code);
    return row && row->gas == kGasAir ? 1 : 0;
}

int CComputerTypes::GetImportPosition(int code) const
{
    const ComputerTypeEntry* row = EntryOf(code);
    return row ? row->importPosition : -1;
}

int CComputerTypes::GetImportPositionAt(int row) const
{
    return row >= 0 && row < GetCount() ? m_rows[size_t(row)].importPosition : -1;
}

int CComputerTypes::CodeAtImportPosition(int position) const
{
    for (const ComputerTypeEntry& row : m_rows) {
        if (row.importPosition == position)
            return row.code;
    }
    // Zero is also the code of the "Handeintrag" row, so this result alone does not tell a missing
    // position from that row.
    return 0;
}

int CComputerTypes::GetImportNameAt(char* out, int row) const
{
    if (!out || row < 0 || row >= GetCount())
        return 0;
    const ComputerTypeEntry& r = m_rows[size_t(row)];
    // The argument is a table row, not an import position; a row of another kind gives 0 and
    // leaves the buffer untouched, which lets a caller walk all rows and keep the hits.
    if (r.isImport != 1 || r.importPosition < 0)
        return 0;
    copyName(out, r);
    return 1;
}

int CComputerTypes::GetAirPosition(int code) const
{
    const ComputerTypeEntry* row = EntryOf(code);
    return row ? row->airPosition : -1;
}

int CComputerTypes::GetAirPositionAt(int row) const
{
    return row >= 0 && row < GetCount() ? m_rows[size_t(row)].airPosition : -1;
}

int CComputerTypes::CodeAtAirPosition(int position) const
{
    for (const ComputerTypeEntry& row : m_rows) {
        if (row.airPosition == position)
            return row.code;
    }
    return 0;
}

int CComputerTypes::GetAirNameAt(char* out, int row) const
{
    if (!out || row < 0 || row >= GetCount())
        return 0;
    const ComputerTypeEntry& r = m_rows[size_t(row)];
    // Import rows with gas 0 pass here as well, because the air numbering does not look at the
    // import flag.
    if (r.gas != kGasAir || r.airPosition < 0)
        return 0;
    copyName(out, r);
    return 1;
}

int CComputerTypes::GetEntry(int row, ComputerTypeEntry& out) const
{
    if (row < 0 || row >= GetCount())
        return 0;
    out = m_rows[size_t(row)];
    return 1;
}

int CComputerTypes::GetCodeAt(int row) const
{
    return row >= 0 && row < GetCount() ? m_rows[size_t(row)].code : 0;
}

void CComputerTypes::Add(int code, const char* name, int gas, int airIntegration, int isImport,
                         int sortNow, int builtIn)
{
    // For a known code the call becomes an update and the built-in argument is ignored, so a user
    // type that overrides a built-in row keeps that row's flag.
    const int existing = Find(code);
    if (existing >= 0) {
        Update(existing, name, gas, airIntegration, isImport, sortNow);
        return;
    }
    ComputerTypeEntry row;
    row.code = code;
    setName(row, name);
    row.gas = gas;
    row.airIntegration = airIntegration;
    row.isImport = isImport;
    row.builtIn = builtIn;
    m_rows.push_back(row);
    // Without the sort the new row stays at the end with both positions at -1, so a caller adding
    // several rows must sort afterwards.
    if (sortNow)
        Sort();
}

void CComputerTypes::Update(int row, const char* name, int gas, int airIntegration, int isImport,
                            int sortNow)
{
    if (row < 0 || row >= GetCount())
        return;
    ComputerTypeEntry& r = m_rows[size_t(row)];
    setName(r, name);
    r.gas = gas;
    r.airIntegration = airIntegration;
    r.isImport = isImport;
    // After this sort the row index passed in may belong to another type.
    if (sortNow)
        Sort();
}

void CComputerTypes::Sort()
{
    const size_t n = m_rows.size();
    if (n < 2) {
        // A single row is still numbered.
        if (n == 1) {
            m_rows[0].importPosition = m_rows[0].isImport == 1 ? 0 : -1;
            m_rows[0].airPosition = m_rows[0].gas == kGasAir ? 0 : -1;
        }
        return;
    }
    // Equal names are not swapped with each other, yet their order may still change: B1, B2, A
    // becomes A, B2, B1.
    for (size_t p = 0; p + 1 < n; ++p) {
        for (size_t q = p + 1; q < n; ++q) {
            if (nameGreater(m_rows[p], m_rows[q]))
                std::swap(m_rows[p], m_rows[q]);
        }
    }
    // The two counters run independently over the sorted rows. With the built-in table, "Mares
    // Guardian" gets import position 2 and air position 10, while "Corvex Lumesk" gets air
    // position 2 and import position -1.
    int importPos = 0;
    int airPos = 0;
    for (ComputerTypeEntry& r : m_rows) {
        r.importPosition = r.isImport == 1 ? importPos++ : -1;
        r.airPosition = r.gas == kGasAir ? airPos++ : -1;
    }
}

std::string CComputerTypes::ProfilePath()
{
    return platform::besideProgram("Ctyp.ini");
}

void CComputerTypes::LoadProfile()
{
    LoadProfile(ProfilePath());
}

void CComputerTypes::LoadProfile(const std::string& path)
{
    // With no profile text the table stays exactly as it was, built-in rows included.
    const platform::IniText ini = platform::IniProfile(path).text();
    if (ini.empty())
        return;
    // A missing key and a value that does not parse both read as 0.
    auto intOf = [&ini](const std::string& section, const char* key) {
        const std::optional<std::string> v = ini.value(section, key);
        return v ? platform::parseProfileInt(*v).value_or(0) : 0;
    };
    // Sections are named by the decimal code, "0" to "255". One without a usable name is skipped,
    // so an existing row with that code survives unchanged.
    for (int code = 0; code <= 255; ++code) {
        const std::string section = sectionOf(code);
        const std::optional<std::string> name = ini.value(section, "Name");
        if (!name)
            continue;
        // Cut at a NUL byte and at 83 characters; what is left must not be empty.
        std::string cut = name->substr(0, name->find('\0'));
        if (cut.size() > kMaxNameLength)
            cut.resize(kMaxNameLength);
        if (cut.empty())
            continue;
        // Values outside their ranges (a damaged or foreign file) read as the defaults.
        int gas = intOf(section, "Gas");
        if (gas < kGasAir || gas > kGasOxygen)
            gas = kGasAir;
        int pressure = intOf(section, "Pressure");
        if (pressure != 0 && pressure != 1)
            pressure = 0;
        int isImport = intOf(section, "Import");
        if (isImport != 0 && isImport != 1)
            isImport = 0;
        // Sorting is held back until all sections are merged; the final 0 marks new codes as user
        // rows.
        Add(code, cut.c_str(), gas, pressure, isImport, 0, 0);
    }
    Sort();
}

bool CComputerTypes::SaveProfile(std::string* error) const
{
    return SaveProfile(ProfilePath(), error);
}

bool CComputerTypes::SaveProfile(const std::string& path, std::string* error) const
{
    // The file is replaced as a whole by the table, in one atomic write.
    platform::IniProfileEdit edit(path);
    // Emptying the old content first keeps sections of codes no longer in the table from coming
    // back at the next load. Built-in rows are written too, so a later load applies their saved
    // values over the constructor's.
    edit.clear();
    for (const ComputerTypeEntry& row : m_rows) {
        const std::string section = sectionOf(row.code);
        edit.writeString(section, "Name", std::string(row.name, nameLength(row)));
        edit.writeInt(section, "Gas", row.gas);
        edit.writeInt(section, "Pressure", row.airIntegration);
        edit.writeInt(section, "Import", row.isImport);
    }
    return edit.commit(error);
}
