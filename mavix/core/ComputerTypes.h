#pragma once
// The table of dive-computer types: for each one-byte computer-type code of a dive, its
// name, its breathing gas, whether it records tank pressure and whether it stands for a
// file import. Built-in rows first, extended and overridden by the user types of the INI
// file "Ctyp.ini" beside the program.

#include <cstdint>
#include <string>
#include <vector>

// One row of the table, a plain record copied whole.
struct ComputerTypeEntry {
    int32_t code = 0;          // computer-type code, 0-255
    char name[84] = {};        // display name, NUL-terminated (83 characters at most)
    int32_t gas = 0;           // 0 air, 1 nitrox, 2 oxygen
    int32_t airIntegration = 0;// 1 when the computer records tank pressure
    int32_t isImport = 0;      // 1 when the code stands for a file import
    int32_t importPosition = -1; // index among the import rows, in table order; else -1
    int32_t airPosition = -1;  // index among the air rows (gas 0), in table order; else -1
    int32_t builtIn = 0;       // 1 for a row of the built-in table (cannot be deleted)
};
static_assert(sizeof(ComputerTypeEntry) == 112, "ComputerTypeEntry is 112 bytes");

class CComputerTypes {
public:
    enum { kNameSize = 84, kMaxNameLength = 83 };
    enum { kGasAir = 0, kGasNitrox = 1, kGasOxygen = 2 };

    CComputerTypes();  // the built-in rows, sorted
    virtual ~CComputerTypes();
    CComputerTypes(const CComputerTypes&) = default;
    CComputerTypes& operator=(const CComputerTypes&) = default;

    void Clear();
    int GetCount() const { return int(m_rows.size()); }

    // Copies the name of the first row with the code into out (at least 84 bytes) and
    // returns 1; returns 0 and leaves out alone when the code is unknown.
    int GetName(char* out, int code) const;
    int GetName(std::string& out, int code) const;

    int HasAirIntegration(int code) const;  // 0 when unknown
    int IsNitrox(int code) const;           // gas 1 and not an import
    int IsOxygen(int code) const;           // gas 2 and not an import
    int IsImport(int code) const;           // 0 when unknown
    int IsAir(int code) const;              // gas 0; 0 when unknown

    int GetImportPosition(int code) const;  // -1 when unknown
    int GetImportPositionAt(int row) const; // -1 when out of range
    int CodeAtImportPosition(int position) const; // 0 when none
    int GetImportNameAt(char* out, int row) const;

    int GetAirPosition(int code) const;
    int GetAirPositionAt(int row) const;
    int CodeAtAirPosition(int position) const;
    int GetAirNameAt(char* out, int row) const;

    int GetEntry(int row, ComputerTypeEntry& out) const; // 1, or 0 when out of range
    int GetCodeAt(int row) const;                        // 0 when out of range
    int Find(int code) const;                            // row index, -1 when unknown

    // Adds a row, or updates the row of an existing code (its built-in flag stays). The
    // name is cut to 83 characters.
    void Add(int code, const char* name, int gas, int airIntegration, int isImport, int sortNow,
             int builtIn);
    // Overwrites name, gas, air integration and import of the row; nothing when out of range.
    void Update(int row, const char* name, int gas, int airIntegration, int isImport,
                int sortNow);
    // Exchange sort by name (bytes as unsigned, letter case counts), then renumbers the
    // import and air positions.
    void Sort();

    // Adds the user types of the Ctyp file (path given, or "Ctyp.ini" beside the program).
    void LoadProfile();
    void LoadProfile(const std::string& path);
    // Rewrites the Ctyp file from the whole table, in one atomic write. False (with a
    // reason) when the write failed; the old file is then whole.
    bool SaveProfile(std::string* error = nullptr) const;
    bool SaveProfile(const std::string& path, std::string* error = nullptr) const;

    // The path of the Ctyp file beside the program.
    static std::string ProfilePath();

private:
    const ComputerTypeEntry* EntryOf(int code) const;
    void AddBuiltIns();

    std::vector<ComputerTypeEntry> m_rows;
};

extern CComputerTypes theComputerTypes;
