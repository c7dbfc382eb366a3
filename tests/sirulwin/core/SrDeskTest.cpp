// SR.DSK field by field: the bytes of a record, what a read makes of them, and files that
// are refused.
#include "sirulwin/core/SrDesk.h"

#include "ByteFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the expected file without the program's own writer. Negative positions become two's
// complement words, low byte first: -28 is stored as E4 FF. Three single bytes and four words make
// the eleven.
std::string bytesOf(unsigned port, unsigned reserved, unsigned language, int mainLeft, int mainTop,
                    int transferLeft, int transferTop)
{
    return fixture::Bytes()
        .u8(port).u8(reserved).u8(language)
        .u16(unsigned(mainLeft)).u16(unsigned(mainTop))
        .u16(unsigned(transferLeft)).u16(unsigned(transferTop))
        .s;
}

TEST(SrDesk, RecordIsItsElevenBytesAndReadsBack)
{
    EXPECT_EQ(SrDeskBytes(TSrDeskRec()), bytesOf(0x02, 0, 0, 0, 0, 0, 0));

    // Both ends of the signed 16-bit range are used, and the reserved byte is non-zero to show
    // that it is carried through.
    TSrDeskRec rec;
    rec.PortSel = 0x31;
    rec.Reserved = 0xA5;
    rec.Language = 4;
    rec.MainLeft = 104;
    rec.MainTop = -28;
    rec.TransferLeft = -32768;
    rec.TransferTop = 32767;
    const std::string bytes = SrDeskBytes(rec);
    EXPECT_EQ(bytes, bytesOf(0x31, 0xA5, 4, 104, -28, -32768, 32767));
    TSrDeskRec back;
    ASSERT_EQ(ReadSrDeskBytes(bytes, back), TSrDeskRead::Read);
    EXPECT_EQ(back, rec);
}

TEST(SrDesk, FieldsOutOfRangeTakeTheirDefaultAlone)
{
    TSrDeskRec rec;
    // The two halves of the port byte are judged apart: in 0xA3 the high half 10 is out of range
    // and becomes 0, while the 3 stays. In 0x1C below, the 1 stays and the low half 12 falls back
    // to 2. Language 5 is just past the last one, 4.
    ASSERT_EQ(ReadSrDeskBytes(bytesOf(0xA3, 7, 5, 10, 20, 30, 40), rec), TSrDeskRead::Read);
    EXPECT_EQ(rec.PortSel, 0x03);
    EXPECT_EQ(rec.Language, 0);
    EXPECT_EQ(rec.Reserved, 7);
    EXPECT_EQ(rec.MainLeft, 10);
    EXPECT_EQ(rec.TransferTop, 40);
    ASSERT_EQ(ReadSrDeskBytes(bytesOf(0x1C, 0, 2, 0, 0, 0, 0), rec), TSrDeskRead::Read);
    EXPECT_EQ(rec.PortSel, 0x12);
    EXPECT_EQ(rec.Language, 2);
    // A chosen port beyond the ports there are is AUTO; the last port stays.
    ASSERT_EQ(ReadSrDeskBytes(bytesOf(0x53, 0, 1, 0, 0, 0, 0), rec, nullptr, 4), TSrDeskRead::Read);
    EXPECT_EQ(rec.PortSel, 0x03);
    ASSERT_EQ(ReadSrDeskBytes(bytesOf(0x43, 0, 1, 0, 0, 0, 0), rec, nullptr, 4), TSrDeskRead::Read);
    EXPECT_EQ(rec.PortSel, 0x43);
}

TEST(SrDesk, AShortFileIsRefusedAndOfALongerOneTheFirstElevenBytesCount)
{
    TSrDeskRec rec;
    // A value other than the default 0, so a refusal that reset the record would be noticed.
    rec.Language = 3;
    std::string reason;
    for (std::size_t size : {0u, 10u}) {
        EXPECT_EQ(ReadSrDeskBytes(std::string(size, '\x01'), rec, &reason), TSrDeskRead::Refused) << size;
        EXPECT_EQ(rec.Language, 3);
    }
    // The reason comes from the last pass of the loop, the file one byte too short.
    EXPECT_NE(reason.find("10 bytes"), std::string::npos) << reason;
    for (std::size_t extra : {1u, 163u}) {
        TSrDeskRec longer;
        // The 0xFF bytes after the record would spoil the fields if they were read into them.
        ASSERT_EQ(ReadSrDeskBytes(bytesOf(0x31, 9, 4, 1, 2, 3, 4) + std::string(extra, '\xFF'), longer),
                  TSrDeskRead::Read);
        EXPECT_EQ(SrDeskBytes(longer), bytesOf(0x31, 9, 4, 1, 2, 3, 4)) << extra;
    }
}

TEST(SrDesk, AMissingFileKeepsTheRecord)
{
    TSrDeskRec rec;
    rec.Language = 3;

    QTemporaryDir dir;
    const std::string path = dir.filePath("SR.DSK").toStdString();
    // Missing is kept apart from Refused, so a caller can tell a first start from a damaged file.
    EXPECT_EQ(LoadSrDeskFile(path, rec), TSrDeskRead::Missing);
    EXPECT_EQ(rec.Language, 3);
    ASSERT_TRUE(SaveSrDeskFile(path, rec));
    TSrDeskRec back;
    ASSERT_EQ(LoadSrDeskFile(path, back), TSrDeskRead::Read);
    EXPECT_EQ(back, rec);
}

} // namespace
