/*
 * Checks CComputerTypes, a table of computer types looked up by code, by row, or by position in
 * two shorter lists, one of import types and one of air types. Rows are kept sorted by name and
 * the positions are numbered down the sorted rows, so a new name, gas or import flag can move rows
 * and renumber the lists. The tests start from the 17 built-in rows, change them through Add,
 * Update or an INI file, and find rows again by code, since a code stays with its type.
 */
#include "mavix/core/ComputerTypes.h"

#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each caller passes a name of its own, so the tests do not clear each other's files; what an
// earlier run left is removed.
fs::path freshFolder(const char* name)
{
    fs::path dir = fs::temp_directory_path() / ("suite-ctyp-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Drops the found or not-found result of GetName; tests for a missing code ask Find instead.
std::string nameOf(const CComputerTypes& types, int code)
{
    std::string name;
    types.GetName(name, code);
    return name;
}

} // namespace

TEST(ComputerTypes, BuiltInTableIsSortedAndNumbered)
{
    // Positions count only rows that belong to the list, and -1 marks the others. Mares Guardian
    // is row 13, but its air position is 10, because the rows of codes 255, 244 and 164 above it
    // are skipped. Rows of equal name are not ordered by code: 63 stands before 31.
    const struct {
        int code;
        const char* name;
        int importPos;
        int airPos;
    } expected[] = {
        {177, "Citizen Hyper Aqualand", 0, 0}, {178, "Citizen ProMaster", 1, 1},
        {30, "Corvex Lumesk", -1, 2},          {63, "Corvex Orvan", -1, 3},
        {31, "Corvex Orvan", -1, 4},           {255, "Corvex Orvan Nitrox", -1, -1},
        {28, "Corvex Vesha", -1, 5},           {52, "Corvex Zevra", -1, 6},
        {68, "Corvex Zevra", -1, 7},           {244, "Corvex Zevra Nitrox", -1, -1},
        {164, "Corvex Zevra O2", -1, -1},      {0, "Handeintrag", -1, 8},
        {64, "Mares Genius", -1, 9},           {179, "Mares Guardian", 2, 10},
        {29, "Spiro Monitor 2 Plus", -1, 11},  {61, "Spiro Monitor 2 Plus", -1, 12},
        {72, "Spiro Monitor 3 Air", -1, 13},
    };
    const CComputerTypes types;
    ASSERT_EQ(types.GetCount(), 17);
    for (int row = 0; row < 17; ++row) {
        ComputerTypeEntry e;
        ASSERT_EQ(types.GetEntry(row, e), 1);
        EXPECT_EQ(e.code, expected[row].code) << row;
        EXPECT_STREQ(e.name, expected[row].name) << row;
        EXPECT_EQ(e.importPosition, expected[row].importPos) << row;
        EXPECT_EQ(e.airPosition, expected[row].airPos) << row;
        EXPECT_EQ(e.builtIn, 1);
        EXPECT_EQ(types.GetCodeAt(row), e.code);
        EXPECT_EQ(types.Find(e.code), row);
        EXPECT_EQ(types.GetImportPositionAt(row), e.importPosition);
        EXPECT_EQ(types.GetAirPositionAt(row), e.airPosition);
    }
    ComputerTypeEntry e;
    EXPECT_EQ(types.GetEntry(17, e), 0);
    EXPECT_EQ(types.GetEntry(-1, e), 0);
    // 0 is also the code of Handeintrag, so this result alone does not tell a bad row from that
    // type.
    EXPECT_EQ(types.GetCodeAt(17), 0);
    EXPECT_EQ(types.GetImportPositionAt(-1), -1);
    EXPECT_EQ(types.GetAirPositionAt(17), -1);
}

TEST(ComputerTypes, ClassQueries)
{
    const CComputerTypes types;
    // Nitrox, oxygen and air exclude one another, while import and pressure are separate: 177 is
    // both air and import. Codes not in the table, such as 99 and -5, give 0 for all five queries.
    const struct {
        int code;
        int nitrox, oxygen, air, import, pressure;
    } cases[] = {
        {244, 1, 0, 0, 0, 1}, {255, 1, 0, 0, 0, 0}, {164, 0, 1, 0, 0, 1}, {177, 0, 0, 1, 1, 0},
        {68, 0, 0, 1, 0, 1},  {0, 0, 0, 1, 0, 0},   {99, 0, 0, 0, 0, 0},  {-5, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(types.IsNitrox(c.code), c.nitrox) << c.code;
        EXPECT_EQ(types.IsOxygen(c.code), c.oxygen) << c.code;
        EXPECT_EQ(types.IsAir(c.code), c.air) << c.code;
        EXPECT_EQ(types.IsImport(c.code), c.import) << c.code;
        EXPECT_EQ(types.HasAirIntegration(c.code), c.pressure) << c.code;
    }

    // A user type with gas 1 that stands for an import is neither nitrox nor oxygen.
    CComputerTypes user;
    user.Add(200, "Import Nitrox", 1, 0, 1, 1, 0);
    user.Add(201, "Import O2", 2, 0, 1, 1, 0);
    EXPECT_EQ(user.IsNitrox(200), 0);
    EXPECT_EQ(user.IsOxygen(201), 0);
    EXPECT_EQ(user.IsImport(200), 1);
}

TEST(ComputerTypes, LookUpsByCodeAndPosition)
{
    const CComputerTypes types;
    char buffer[84];
    // The filler shows whether a failed lookup writes to the buffer.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(types.GetName(buffer, 99), 0);
    EXPECT_EQ(buffer[0], 'x');  // left alone
    EXPECT_EQ(types.GetName(buffer, 164), 1);
    EXPECT_STREQ(buffer, "Corvex Zevra O2");

    EXPECT_EQ(types.GetImportPosition(179), 2);
    EXPECT_EQ(types.GetImportPosition(99), -1);
    EXPECT_EQ(types.CodeAtImportPosition(1), 178);
    EXPECT_EQ(types.CodeAtImportPosition(3), 0);
    EXPECT_EQ(types.GetAirPosition(0), 8);
    EXPECT_EQ(types.CodeAtAirPosition(13), 72);
    EXPECT_EQ(types.CodeAtAirPosition(14), 0);

    // The combo boxes: the rows the name-at forms accept, in row order, are the positions.
    std::vector<int> imports;
    std::vector<int> airs;
    for (int row = 0; row < types.GetCount(); ++row) {
        // The size before the push is the next import position, so the first match asks for
        // position 0, the second for 1.
        if (types.GetImportNameAt(buffer, row))
            imports.push_back(types.CodeAtImportPosition(int(imports.size())));
        if (types.GetAirNameAt(buffer, row))
            airs.push_back(types.GetCodeAt(row));
    }
    EXPECT_EQ(imports, (std::vector<int>{177, 178, 179}));
    ASSERT_EQ(airs.size(), 14u);
    for (size_t i = 0; i < airs.size(); ++i)
        EXPECT_EQ(types.CodeAtAirPosition(int(i)), airs[i]);
    EXPECT_EQ(types.GetImportNameAt(buffer, 2), 0);  // "Corvex Lumesk" is no import
    EXPECT_EQ(types.GetAirNameAt(buffer, 5), 0);     // "Corvex Orvan Nitrox"
    EXPECT_EQ(types.GetAirNameAt(buffer, 17), 0);
}

TEST(ComputerTypes, AddUpdatesAnExistingCode)
{
    CComputerTypes types;
    // A new type with the hand-entry code updates that row; it stays built-in.
    types.Add(0, "Von Hand", 0, 0, 0, 1, 0);
    EXPECT_EQ(types.GetCount(), 17);
    ComputerTypeEntry e;
    types.GetEntry(types.Find(0), e);
    EXPECT_STREQ(e.name, "Von Hand");
    EXPECT_EQ(e.builtIn, 1);

    types.Add(100, "Aaa Neu", 1, 1, 0, 1, 0);
    EXPECT_EQ(types.GetCount(), 18);
    EXPECT_EQ(types.GetCodeAt(0), 100);  // sorted at once
    types.GetEntry(0, e);
    EXPECT_EQ(e.builtIn, 0);

    // Update keeps code and built-in flag; a name is cut at 83 characters.
    const std::string longName(120, 'Z');
    // The first argument is a row, not a code: row 0 holds code 100 at this point. The new name
    // moves it to the end, so the row has to be looked up again by code.
    types.Update(0, longName.c_str(), 0, 0, 1, 1);
    const int row = types.Find(100);
    types.GetEntry(row, e);
    EXPECT_EQ(std::string(e.name), std::string(83, 'Z'));
    EXPECT_EQ(e.code, 100);
    EXPECT_EQ(types.IsImport(100), 1);
    EXPECT_EQ(row, types.GetCount() - 1);  // "ZZZ..." sorts last
    types.Update(99, "nothing", 0, 0, 0, 1);  // out of range: nothing happens

    // Clear removes the built-in rows as well, so even code 0 is unknown afterwards.
    types.Clear();
    EXPECT_EQ(types.GetCount(), 0);
    EXPECT_EQ(types.Find(0), -1);
    EXPECT_EQ(types.IsAir(0), 0);
}

TEST(ComputerTypes, LoadsUserTypes)
{
    const fs::path file = freshFolder("load") / "Ctyp.ini";
    const std::string longName(200, 'L');
    // Section names are the type codes. A section gets in only with a code in range and a name
    // that is not empty; line endings and the case of keys may vary.
    ASSERT_TRUE(platform::writeFileAtomic(file.string(),
        "[68]\r\nName=Mein Computer\r\nGas=1\r\nPressure=0\r\n"
        "[12]\nNAME=  Eigener Typ  \nimport=1\n"
        "[13]\nGas=1\n"                           // no name: ignored
        "[14]\nName=\nGas=1\n"                    // empty name: ignored
        "[15]\nName=" + longName + "\nGas=7\nPressure=-2\nImport=3\n"
        "[300]\nName=Out of range\n"
        "[abc]\nName=Foreign\n"));

    CComputerTypes types;
    types.LoadProfile(file.string());
    // 17 + 2: codes 12 and 15 are new, 68 updates a built-in row, and 13, 14, 300 and abc are
    // ignored.
    EXPECT_EQ(types.GetCount(), 19);
    EXPECT_EQ(nameOf(types, 68), "Mein Computer");
    EXPECT_EQ(types.IsNitrox(68), 1);
    EXPECT_EQ(types.HasAirIntegration(68), 0);
    ComputerTypeEntry e;
    types.GetEntry(types.Find(68), e);
    EXPECT_EQ(e.builtIn, 1);

    EXPECT_EQ(nameOf(types, 12), "Eigener Typ");
    EXPECT_EQ(types.IsImport(12), 1);
    types.GetEntry(types.Find(12), e);
    EXPECT_EQ(e.builtIn, 0);
    EXPECT_EQ(e.importPosition, 2);  // "Citizen ...", "Citizen ...", then "Eigener Typ"
    EXPECT_EQ(types.Find(13), -1);
    EXPECT_EQ(types.Find(14), -1);
    EXPECT_EQ(types.Find(300), -1);

    // A damaged row is cut and kept in range.
    EXPECT_EQ(nameOf(types, 15), std::string(83, 'L'));
    types.GetEntry(types.Find(15), e);
    // Values out of range become 0, not the nearest allowed one: Gas=7 does not turn into 2.
    EXPECT_EQ(e.gas, 0);
    EXPECT_EQ(e.airIntegration, 0);
    EXPECT_EQ(e.isImport, 0);

    // A missing file leaves the table as it was.
    CComputerTypes plain;
    plain.LoadProfile((file.parent_path() / "none.ini").string());
    EXPECT_EQ(plain.GetCount(), 17);
}

TEST(ComputerTypes, SurvivesGarbage)
{
    const fs::path file = freshFolder("garbage") / "Ctyp.ini";
    std::string bytes;
    // 7919 mod 256 is 239, an odd step, so 256 turns produce every byte value once and 4096 turns
    // do so 16 times. The input looks random but is the same in each run.
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 7919) % 256);
    static const char damaged[] = "\n[5]\nName=\x00\x01zz\n[6]\nName=ok\0hidden\n";
    // The literal holds NUL bytes, so the length must be given; one is taken off for the closing
    // NUL.
    bytes.append(damaged, sizeof damaged - 1);
    ASSERT_TRUE(platform::writeFileAtomic(file.string(), bytes));
    CComputerTypes types;
    types.LoadProfile(file.string());
    EXPECT_EQ(types.Find(5), -1);  // a name cut to nothing at its NUL
    EXPECT_EQ(nameOf(types, 6), "ok");
    for (int row = 0; row < types.GetCount(); ++row) {
        ComputerTypeEntry e;
        types.GetEntry(row, e);
        EXPECT_LT(strnlen(e.name, sizeof e.name), sizeof e.name);
    }
}

TEST(ComputerTypes, SaveAndLoadRoundTrip)
{
    const fs::path dir = freshFolder("save");
    const fs::path file = dir / "Ctyp.ini";
    // SaveProfile has to replace the file, not merge into it; this section would survive a merge.
    ASSERT_TRUE(platform::writeFileAtomic(file.string(), "[999]\r\nName=stale\r\n"));

    CComputerTypes types;
    types.Add(68, "Mein Computer", 0, 1, 0, 0, 0);
    types.Add(120, "Neu \xC4rger", 2, 1, 0, 0, 0);
    types.Add(121, "Import", 0, 0, 1, 1, 0);
    std::string error;
    ASSERT_TRUE(types.SaveProfile(file.string(), &error)) << error;

    std::string bytes;
    platform::readWholeFile(file.string(), bytes);
    EXPECT_EQ(bytes.find("stale"), std::string::npos);  // the file is the table now
    // rfind with position 0 matches only at the start of the file, so this is a prefix test of row
    // order, CRLF endings and the blank line between sections.
    EXPECT_EQ(bytes.rfind("[177]\r\nName=Citizen Hyper Aqualand\r\nGas=0\r\nPressure=0\r\nImport=1\r\n"
                          "\r\n[178]\r\n", 0), 0u);

    // Loaded at start-up (over the built-in rows), the file gives the same table.
    CComputerTypes back;
    back.LoadProfile(file.string());
    ASSERT_EQ(back.GetCount(), types.GetCount());
    for (int row = 0; row < types.GetCount(); ++row) {
        ComputerTypeEntry a;
        ComputerTypeEntry b;
        types.GetEntry(row, a);
        back.GetEntry(row, b);
        // Holds because back started with the built-in rows: LoadProfile updates them and keeps
        // their flag.
        EXPECT_EQ(a.builtIn, b.builtIn);
        EXPECT_EQ(a.code, b.code);
        EXPECT_STREQ(a.name, b.name);
        EXPECT_EQ(a.gas, b.gas);
        EXPECT_EQ(a.airIntegration, b.airIntegration);
        EXPECT_EQ(a.isImport, b.isImport);
        EXPECT_EQ(a.importPosition, b.importPosition);
        EXPECT_EQ(a.airPosition, b.airPosition);
    }

    // Into an empty table the same rows by code (rows of equal name may change places);
    // the built-in flag is not in the file.
    CComputerTypes bare;
    // Without this the built-in rows would still be there and keep their flag, so the file alone
    // would not be tested.
    bare.Clear();
    bare.LoadProfile(file.string());
    ASSERT_EQ(bare.GetCount(), types.GetCount());
    for (int row = 0; row < types.GetCount(); ++row) {
        ComputerTypeEntry a;
        ComputerTypeEntry b;
        types.GetEntry(row, a);
        bare.GetEntry(bare.Find(a.code), b);
        EXPECT_STREQ(a.name, b.name);
        EXPECT_EQ(b.builtIn, 0);
    }

    // Saved into a folder that does not exist: reported.
    EXPECT_FALSE(types.SaveProfile((dir / "no" / "Ctyp.ini").string(), &error));
    EXPECT_FALSE(error.empty());
}
