// The owner lines of the page titles from the certificates file: current files, legacy
// blocks converted in place (bytes built from fields), over-long foreign files, short and
// missing ones, and a conversion that cannot be written.
#include "mavix/core/Logbook.h"
#include "mavix/stats/CertificatesFile.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// A text in a field of size bytes, the rest zeros.
void Field(platform::LeWriter& w, const std::string& text, std::size_t size)
{
    w.bytes(text.data(), text.size());
    w.zeros(size - text.size());
}

std::string CurrentFile(const std::string& name, const std::string& club, int certificates = 0)
{
    platform::LeWriter w;
    w.u16(100);
    w.u16(static_cast<std::uint16_t>(certificates));
    Field(w, name, 61);
    Field(w, club, 61);
    w.zeros(177 * static_cast<std::size_t>(certificates));
    return w.buffer();
}

struct Slot {
    int index;  // 0-based
    std::string date;
    std::string description;
};

std::string LegacyBlock(const std::string& owner, const std::vector<Slot>& filled, std::size_t size = 1396)
{
    std::string block(1396, '\0');
    std::memcpy(&block[0], owner.data(), owner.size());
    for (const Slot& s : filled) {
        std::memcpy(&block[70 + 11 * s.index], s.date.data(), s.date.size());
        std::memcpy(&block[444 + 28 * s.index], s.description.data(), s.description.size());
    }
    block.resize(size, '\0');
    return block;
}

std::uint32_t Midnight(int day, int month, int year)
{
    return static_cast<std::uint32_t>(QDateTime(QDate(year, month, day), QTime(0, 0)).toSecsSinceEpoch());
}

// A certificate as the conversion writes it: the description and date, the rest empty.
void Converted(platform::LeWriter& w, const std::string& description, std::uint32_t date)
{
    w.zeros(16);
    Field(w, description, 61);
    w.u32(date);
    w.zeros(31);
    w.f32(0.0f);
    w.zeros(61);
}

class CertificatesFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string inf(const std::string& bytes)
    {
        const std::string p = dir.filePath(QStringLiteral("Carnet.inf")).toStdString();
        EXPECT_TRUE(platform::writeFileAtomic(p, bytes));
        return p;
    }
    static std::string Bytes(const std::string& path)
    {
        std::string b;
        platform::readWholeFile(path, b);
        return b;
    }
    static OwnerHeader Lines(const std::string& path)
    {
        OwnerHeader h;
        std::strcpy(h.diverName, "stale");
        CCertificatesFile::GetOwnerHeader(path, h);
        return h;
    }
    QTemporaryDir dir;
};

TEST_F(CertificatesFileTest, ACurrentFileGivesItsOwnerLinesAsWindowsText)
{
    // DOS 0x82 is the Windows e acute; a club of 61 letters without NUL is cut at 60.
    const std::string path = inf(CurrentFile("Ren\x82 Caille", "", 2).replace(65, 61, std::string(61, 'C')));
    const OwnerHeader h = Lines(path);
    EXPECT_STREQ(h.diverName, "Ren\xE9 Caille");
    EXPECT_EQ(std::string(h.club), std::string(60, 'C'));
    EXPECT_EQ(CCertificatesFile::LayoutOf(Bytes(path)), CCertificatesFile::Layout::Current);

    // The logbook's companion path is the one read.
    theLogbook.m_infPath = path;
    OwnerHeader fromLogbook;
    CCertificatesFile::GetOwnerHeader(fromLogbook);
    EXPECT_STREQ(fromLogbook.diverName, "Ren\xE9 Caille");
    theLogbook.m_infPath.clear();
    CCertificatesFile::GetOwnerHeader(fromLogbook);
    EXPECT_STREQ(fromLogbook.diverName, "");
}

TEST_F(CertificatesFileTest, ALegacyBlockBecomesACurrentFileOfItsDescribedSlots)
{
    // Descriptions in slots 2, 5 and 34 only; slot 5 has no date.
    const std::string path = inf(LegacyBlock(
        "Marc Lefort", {{1, "12.03.1994", "Niveau 1"}, {4, "", "Nitrox"}, {33, "01.07.1998", "Moniteur"},
                        {10, "02.02.1995", ""}}));
    const OwnerHeader h = Lines(path);
    EXPECT_STREQ(h.diverName, "Marc Lefort");
    EXPECT_STREQ(h.club, "");

    platform::LeWriter expected;
    expected.u16(100);
    expected.u16(3);
    Field(expected, "Marc Lefort", 61);
    expected.zeros(61);
    Converted(expected, "Niveau 1", Midnight(12, 3, 1994));
    Converted(expected, "Nitrox", 0);
    Converted(expected, "Moniteur", Midnight(1, 7, 1998));
    EXPECT_EQ(Bytes(path), expected.buffer());

    // Read again, the file is current and stays as it is.
    EXPECT_STREQ(Lines(path).diverName, "Marc Lefort");
    EXPECT_EQ(Bytes(path), expected.buffer());
}

TEST_F(CertificatesFileTest, ShortLegacyFilesArePaddedAndLongNamesCut)
{
    // A file shorter than its block (even empty) is padded with zeros; the owner name is cut
    // at 60 characters.
    const std::string name(69, 'N');
    const std::string path = inf(LegacyBlock(name, {{0, "1.1.2000", "Bapteme"}}, 600));
    EXPECT_EQ(std::string(Lines(path).diverName), std::string(60, 'N'));
    EXPECT_EQ(Bytes(path).size(), 126u + 177u);

    const std::string empty = inf("");
    EXPECT_STREQ(Lines(empty).diverName, "");
    EXPECT_EQ(Bytes(empty), CurrentFile("", ""));
}

TEST_F(CertificatesFileTest, FilesThatAreNoCertificatesGiveEmptyLinesAndStayAsTheyWere)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"longer than a legacy block", LegacyBlock("Marc", {{0, "1.1.2000", "X"}}, 1397)},
        {"current but shorter than its header", CurrentFile("Marc", "Club").substr(0, 125)},
        {"current but ending before its last certificate", CurrentFile("Marc", "Club", 2).substr(0, 126 + 177 + 100)},
    };
    for (const Case& c : cases) {
        const std::string path = inf(c.bytes);
        const OwnerHeader h = Lines(path);
        EXPECT_STREQ(h.diverName, "") << c.what;
        EXPECT_STREQ(h.club, "") << c.what;
        EXPECT_EQ(Bytes(path), c.bytes) << c.what;
    }
    const std::string missing = dir.filePath(QStringLiteral("none.inf")).toStdString();
    EXPECT_STREQ(Lines(missing).diverName, "");
    EXPECT_FALSE(platform::fileExists(missing));
    EXPECT_STREQ(Lines("").diverName, "");
}

TEST_F(CertificatesFileTest, AConversionThatCannotBeWrittenStillGivesItsLines)
{
    const std::string legacy = LegacyBlock("Marc Lefort", {{0, "1.1.2000", "Niveau 2"}});
    const std::string path = inf(legacy);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    std::string current;
    const bool converted = CCertificatesFile::ConvertOldFile(path, &current);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(converted);
    EXPECT_EQ(Bytes(path), legacy);
    EXPECT_STREQ(CCertificatesFile::ReadOwnerHeader(current).diverName, "Marc Lefort");
    EXPECT_EQ(current.size(), 126u + 177u);
}

} // namespace
