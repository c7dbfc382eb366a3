// A whole download through the pseudo-terminal: the dump sent at once, in short chunks and
// at 19200 baud; the list, the settings texts and the colours; accepting, the logbook it
// leaves (saved byte for byte as one built from the expected fields), the Transfer keys in
// the INI file and the raw copy of the dump.

#include "DownloadFixture.h"

#include "mavix/core/ComputerTypes.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/Units.h"
#include "platform/base/FileIo.h"
#include "platform/base/Cp1252.h"
#include "platform/base/LeArchive.h"

#include <QColor>
#include <QPalette>
#include <QProgressBar>

#include <cstring>

using namespace download;
using dumppeer::Entry;
using dumppeer::Pace;
using dumppeer::Profile;

namespace {

// Starts from the build folder and not the current one, which SetUp moves to a temporary folder
// that is deleted after the test. The folder is created if it does not exist.
std::string ShotPath(const char* name)
{
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

// Reads the colour from the control's palette, not from drawn pixels, so no image is needed.
QColor Background(platform::DialogDriver& drv, int id)
{
    return drv.control(id)->palette().color(QPalette::Window);
}

QColor Foreground(platform::DialogDriver& drv, int id)
{
    return drv.control(id)->palette().color(QPalette::WindowText);
}

// The buffer holds 31 characters and longer text is cut; a depth such as "18.8 m" fits easily.
std::string Format(const char* format, double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The three dives of the computer, their profiles and what the logbook should hold.
struct Dive {
    // What the computer sends. The fields after it are the expected results, written out by hand
    // so that the decoding is checked against independent numbers.
    Entry entry;
    // Minutes after midnight: 11:30 is 690.
    int start;
    int depth;     // cm
    int minutes;
    // Minutes, converted from the BCD hours and minutes of the entry.
    int interval;
    int pressure;  // hundredths of a bar, 32767 none
    std::vector<std::uint8_t> profile;  // raw samples; empty: none
};

// Three dives, oldest first, chosen to differ in what they exercise: an alarm without a profile, a
// changed interval with a profile, and a dive over 100 minutes without pressure. Fields not set
// here keep the defaults of StartingAt, which give 42 minutes, a 90 minute interval and 120 bar.
std::vector<Dive> ComputerDives()
{
    Entry first = StartingAt(9, 0);
    first.flags = 0x0A;  // interval, decompression alarm
    first.depthRaw = 4096;
    Entry second = StartingAt(11, 30);
    // 4096 raw units are 10 m, so 7700 gives 18.798 m, expected as 1880 cm after rounding.
    second.depthRaw = 7700;
    second.diveTimeBcd = 0x55;
    second.pressure = 150;
    // BCD 02 hours and 00 minutes: the 120 minutes expected below.
    second.intervalHoursBcd = 0x02;
    second.intervalMinutesBcd = 0x00;
    Entry third = StartingAt(14, 10);
    // BCD 05 alone would be 5 minutes; bit 0x04 adds 100, which gives the expected 105.
    third.flags = 0x06;  // interval, 100 minutes more
    third.diveTimeBcd = 0x05;
    third.depthRaw = 2048;
    // A zero drop means no pressure reading: 32767 in the record and an empty cell in the list.
    third.pressure = 0;
    return {
        {first, 9 * 60, 1000, 42, 90, 12000, {}},
        {second, 11 * 60 + 30, 1880, 55, 120, 15000,
         dumppeer::RawSamples({5, 12, 18.75f, 18.75f, 12, 6, 5, 3, 3}, 0x24)},
        {third, 14 * 60 + 10, 500, 105, 90, 32767, dumppeer::RawSamples({2, 5, 5, 4, 2, 1}, 0x10)},
    };
}

// The record an imported dive must be, from its fields.
DiveRecord Expected(const Dive& d, bool newest)
{
    DiveRecord rec;
    // Gives the fields not assigned below their defaults, which matters because the saved logbooks
    // are later compared byte for byte.
    CLogbook::InitDive(rec);
    rec.date = Day(15, 6, 2024);
    rec.startTime = static_cast<std::int16_t>(d.start);
    rec.surfaceInterval = static_cast<std::int16_t>(d.interval);
    rec.diveTime = static_cast<std::int16_t>(d.minutes);
    rec.pressureUsed = static_cast<std::int16_t>(d.pressure);
    // Bit 0 goes with the missing pressure value 32767.
    rec.flags = d.pressure == 32767 ? 1 : 0;
    // Keeps the alarm bits and drops 0x02 (interval) and 0x04 (100 minutes more), which describe
    // the entry itself: 0x0A becomes 0x08 and 0x06 becomes 0.
    rec.alarmBits = d.entry.flags & 0x39;
    rec.computerStamp = d.entry.stamp;
    rec.computerType = 68;
    rec.altitudeClass = 1;
    rec.waterTemperature = 1500;
    rec.maxDepth = static_cast<std::int16_t>(d.depth);
    if (!d.profile.empty()) {
        // The computer's last byte before its write position is not read.
        const std::size_t bytes = d.profile.size() - (newest ? 1 : 0);
        rec.rawLength = static_cast<std::int16_t>(17 + bytes);
        rec.rawHead = 0x21;
        // The same words 1 to 8, and 0x21 above, are put in the dump's profiles by the test;
        // change both together.
        for (int i = 0; i < 8; ++i)
            rec.rawHeader[i] = static_cast<std::uint16_t>(i + 1);
        std::memcpy(rec.rawData, d.profile.data(), bytes);
        // Run last, since it works from the raw fields filled above and produces the samples the
        // test compares.
        theLogbook.DecodeProfile(rec, false);
    }
    return rec;
}

// Uses EXPECT because ASSERT cannot return from a function with a result. A failed read is
// reported here, so two unreadable files do not pass as equal.
std::string LogFile(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(platform::readWholeFile(path, bytes)) << path;
    return bytes;
}

} // namespace

TEST_F(DownloadTest, WholeDumpAtEveryPaceIsListedAcceptedAndKept)
{
    const struct {
        const char* name;
        Pace pace;
        bool imperial;
        std::uint8_t battery;
        bool rawCopy;
        std::size_t trailer;  // bytes after the dump
    } cases[] = {
        {"at once, raw copy", Pace::FullSpeed, false, 200, true, 4},
        {"in chunks, imperial, weak battery", Pace::Chunks, true, 40, false, 4},
        {"at 19200 baud", Pace::Baud19200, false, 200, false, 4},
        {"the 2050 bytes alone, taken when the line falls silent", Pace::FullSpeed, false, 200,
         false, 0},
    };
    const std::vector<Dive> dives = ComputerDives();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has called SetUp once already, so each case first undoes it. The temporary
        // folder and the responder are shared by all cases: SetUp deletes the raw copy of the case
        // before, and Messages() must stay empty throughout.
        TearDown();
        SetUp();
        theSettings.m_rawDump = c.rawCopy ? 1 : 0;
        ASSERT_TRUE(theLogbook.InsertDive(LoggedDive(Day(14, 6, 2024), 600)));
        DiveRecord seventh;
        theLogbook.GetDive(seventh, 1);
        // Number 7 on the only dive shows that new dives continue from the last number, as 8, 9
        // and 10, and not from the count of dives.
        seventh.diveNumber = 7;
        theLogbook.SetDive(seventh, 1);
        theLogbook.SetComputerId(777);

        dump.imperial = c.imperial;
        dump.battery = c.battery;
        std::vector<Entry> entries;
        for (const Dive& d : dives)
            entries.push_back(d.entry);
        dump.AddDives(entries);
        // Two profiles for three entries: the oldest dive has none, so its "Profil" cell stays
        // empty while the others show "*".
        dump.SetProfiles({Profile{0x21, {1, 2, 3, 4, 5, 6, 7, 8}, dives[1].profile},
                          Profile{0x21, {1, 2, 3, 4, 5, 6, 7, 8}, dives[2].profile}});

        const int result = Run([&](CTransferDlg& dlg, platform::DialogDriver& drv) {
            EXPECT_EQ(drv.text(1453), "Dernier transfert ordinateur");
            EXPECT_FALSE(drv.isEnabled(1070));
            dumppeer::Script play = Whole(c.pace);
            // Replaces the stream made by Whole, keeping its pace. With a trailer of 0 no byte
            // follows the dump, so the dialog has to finish on silence.
            play.stream = dumppeer::MakeStream(dump.wire(), 32, c.trailer);
            ASSERT_TRUE(PlayAndDecode(dlg, *pty, play));
            // PlayAndDecode is also true for a dialog that closed on an error, so that is ruled
            // out before the controls are read.
            ASSERT_FALSE(dlg.isEnded());

            // Decoded: the connection line and the progress bar go, the settings show.
            for (int id : {1118, 1119, 1441, 1442, 1443, 1421, 1423, 1422, 1425})
                EXPECT_FALSE(drv.isVisible(id)) << id;
            EXPECT_EQ(drv.text(1453), "Transfert ordinateur actuel");
            // The raw value over 256: 200 gives 78.1 % and 40 gives 15.6 %.
            const std::string battery = c.battery == 200 ? "78.1 %" : "15.6 %";
            // In the order of the edits 1444 to 1452; the seventh, the ppO2 text, is empty for
            // this computer.
            const std::vector<std::string> texts = {
                "777", "68", "3", battery, "On", c.imperial ? "Imperial" : "M\xE9trique", "",
                "40 bar", "50 %"};
            EXPECT_EQ(SettingsTexts(drv), texts);
            std::string typeName;
            ComputerTypeText(typeName, 68);
            EXPECT_EQ(drv.text(1046), typeName);
            EXPECT_EQ(Foreground(drv, 1046), QColor(255, 0, 0));
            EXPECT_EQ(Background(drv, 1046), QColor(0, 0, 0));
            EXPECT_EQ(Foreground(drv, 1447), QColor(255, 255, 255));
            EXPECT_EQ(Background(drv, 1447), c.battery == 200 ? QColor(0, 128, 0) : QColor(255, 0, 0));

            // The list, in the computer's units.
            EXPECT_EQ(drv.columnTitles(1039), (std::vector<std::string>{"Num\xE9ro", "Date", "Montre",
                                                                         "Prof.", "Heure", "dP",
                                                                         "Profil"}));
            EXPECT_EQ(drv.columnWidths(1039), (std::vector<int>{70, 120, 60, 60, 60, 60, 60}));
            ASSERT_EQ(drv.count(1039), 3);
            const std::string date = theDateUtil.FormatDateLong(Day(15, 6, 2024));
            auto depth = [&](int cm) {
                return c.imperial ? Format("%.0f ft", theUnits.MetresToFeet(static_cast<float>(cm * 0.01)))
                                  : Format("%.1f m", cm * 0.01);
            };
            auto drop = [&](int bar) {
                return c.imperial ? std::to_string(theUnits.BarToPsi(static_cast<float>(bar))) + " psi"
                                  : std::to_string(bar) + " bar";
            };
            // The number is padded to five characters, so 8 and 10 line up on the right.
            EXPECT_EQ(drv.row(1039, 0), (std::vector<std::string>{"    8", date, "09:00", depth(1000),
                                                                   "42 Min.", drop(120), ""}));
            EXPECT_EQ(drv.row(1039, 1), (std::vector<std::string>{"    9", date, "11:30", depth(1880),
                                                                   "55 Min.", drop(150), "*"}));
            // Without a pressure reading the cell is empty, not "0 bar", in both unit systems.
            EXPECT_EQ(drv.row(1039, 2), (std::vector<std::string>{"   10", date, "14:10", depth(500),
                                                                   "105 Min.", "", "*"}));
            EXPECT_EQ(drv.selected(1039), 2);
            EXPECT_TRUE(drv.isEnabled(1070));
            if (c.rawCopy) {
                EXPECT_TRUE(drv.saveImage(ShotPath("dlg-206-decoded.png")));
            }

            // The same computer as the logbook's: no question.
            drv.click(1070);
            EXPECT_TRUE(dlg.isEnded());
        });
        // Accepting also returns the cancel result, so the return value does not tell whether
        // dives were taken; the logbook does.
        EXPECT_EQ(result, platform::kResultCancel);
        // front() is evaluated only when the check fails, that is when the list has an entry.
        EXPECT_TRUE(script.unexpected().empty()) << script.unexpected().front();
        EXPECT_TRUE(Messages().empty());

        // The logbook: the new dives after the old one, numbered on, with their profiles.
        ASSERT_EQ(theLogbook.m_diveCount, 4);
        EXPECT_EQ(theLogbook.GetComputerId(), 777u);
        // A second logbook built directly from the expected fields. It repeats the steps in the
        // same order, with the old dive renumbered to 7 before the others are inserted, so that
        // they are numbered on from it.
        CLogbook expected;
        expected.Reset();
        expected.InsertDive(LoggedDive(Day(14, 6, 2024), 600));
        expected.SetDive(seventh, 1);
        for (std::size_t i = 0; i < dives.size(); ++i)
            ASSERT_TRUE(expected.InsertDive(Expected(dives[i], i + 1 == dives.size())));
        expected.SetComputerId(777);
        for (int n = 1; n <= 4; ++n) {
            DiveRecord got;
            DiveRecord want;
            theLogbook.GetDive(got, n);
            expected.GetDive(want, n);
            EXPECT_EQ(got.diveNumber, 6 + n) << n;
            EXPECT_EQ(got.sampleCount, want.sampleCount) << n;
            // Compares the whole array, including places beyond sampleCount, so the unused tail
            // must match too. A difference here names the dive, which the comparison of the files
            // cannot do.
            EXPECT_EQ(std::memcmp(got.samples, want.samples, sizeof got.samples), 0) << n;
        }
        platform::LeWriter mine("downloaded.log");
        ASSERT_TRUE(theLogbook.Save(mine));
        platform::LeWriter theirs("expected.log");
        ASSERT_TRUE(expected.Save(theirs));
        EXPECT_EQ(LogFile("downloaded.log"), LogFile("expected.log"));

        // The settings of the transfer, in the INI file once the program ends.
        ASSERT_TRUE(theSettings.Save());
        const std::string battery = c.battery == 200 ? "78.1 %" : "15.6 %";
        EXPECT_EQ(IniTransferKeys(),
                  (std::vector<std::string>{"777", "68", "3", battery, "On",
                                            c.imperial ? "Imperial" : "M\xE9trique", "", "40 bar",
                                            "50 %"}));
        std::string raw;
        if (c.rawCopy) {
            ASSERT_TRUE(platform::readWholeFile("mvtrdat~.dp~", raw));
            const std::vector<std::uint8_t> wire = dump.wire();
            // The copy holds the dump alone, without the bytes sent before it or the four after
            // it.
            EXPECT_EQ(raw, std::string(wire.begin(), wire.end()));
        } else {
            EXPECT_FALSE(platform::fileExists("mvtrdat~.dp~"));
        }
    }
}

TEST_F(DownloadTest, WaitingShowsTheLastTransferAndBlinks)
{
    // Set before Run, because the dialog fills its edits from the settings when it opens. Nothing
    // is sent in this test, so these texts must remain.
    theSettings.m_lastSerNum = "4242";
    theSettings.m_lastComputerType = "244";
    theSettings.m_lastBattery = "12.5 %";
    theSettings.m_comPort = 1;
    Run([&](CTransferDlg& dlg, platform::DialogDriver& drv) {
        // The template's own texts where the dialog keeps them.
        EXPECT_EQ(platform::fromQString1252(dlg.windowTitle()), "Transfer Tauchg\xE4nge");
        const std::pair<int, const char*> texts[] = {
            {2, "Annuler"}, {1441, "Ordinateur"}, {1442, "\xE0   COM:"}, {1443, "par"},
            {1118, "0%"},   {1119, "100%"},       {1070, "&accepeter plong\xE9" "es"},
            {9, "Test"}};
        for (const auto& [id, text] : texts)
            EXPECT_EQ(drv.text(id), text) << id;
        auto* progress = qobject_cast<QProgressBar*>(drv.control(1423));
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->minimum(), 0);
        EXPECT_EQ(progress->maximum(), 2080);
        EXPECT_EQ(progress->value(), 0);
        EXPECT_EQ(drv.text(1421), "connect\xE9");
        EXPECT_EQ(drv.text(1422), "1");
        EXPECT_EQ(drv.text(1425), "Interface");
        EXPECT_EQ(drv.text(1046), "Attend le transfert");
        EXPECT_EQ(drv.text(1424), "");
        EXPECT_EQ(drv.text(1444), "4242");
        EXPECT_EQ(drv.text(1445), "244");
        EXPECT_EQ(drv.text(1447), "12.5 %");
        // Only the text "12.5 %" was stored, so the low battery colour has to be derived from it.
        EXPECT_EQ(Background(drv, 1447), QColor(255, 0, 0));
        EXPECT_EQ(Foreground(drv, 1422), QColor(255, 255, 255));
        EXPECT_EQ(Background(drv, 1422), QColor(0, 0, 0));
        EXPECT_FALSE(drv.isVisible(9));
        EXPECT_FALSE(drv.isEnabled(9));
        // Nothing flows: red and dark red in turn.
        EXPECT_TRUE(PumpUntil([&] { return Background(drv, 1421) == QColor(255, 0, 0); }));
        // Waiting for one colour and then the other proves that the text really changes; a fixed
        // colour would time out in one of the two waits.
        EXPECT_TRUE(PumpUntil([&] { return Background(drv, 1421) == QColor(128, 0, 0); }));
        EXPECT_TRUE(drv.saveImage(ShotPath("dlg-206-waiting.png")));
        EXPECT_TRUE(dlg.Port().isOpen());
        // Cancel before any decode closes at once.
        drv.pressEscape();
        EXPECT_TRUE(dlg.isEnded());
    });
    // No question on Escape, unlike after a decode, because no dives would be lost.
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.unexpected().empty());
}
