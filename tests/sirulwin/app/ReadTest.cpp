// Reads through the interface box on a pseudo-terminal: the frame the box receives, the
// settings bytes decoded into the window for each kind of model (clamped bytes too), the
// premix flows' oxygen, and the history record of each read.
#include "SirulHarness.h"

#include "platform/base/Clock.h"
#include "sirulwin/core/HistoryFile.h"
#include "sirulwin/core/SettingsFrames.h"

using boxpeer::Bytes;
using boxpeer::SettingsFields;

namespace {

// Sends settings from the peer computer through a real read and compares what the window shows
// with what the history file keeps. The path runs from SettingsFields, encoded to bytes by the
// peer, through exchange() into the window's controls, and from there to a 28-byte record appended
// to the history. The window may clamp a value for display, but the record holds the bytes as
// received. The last test works on the window alone after one read, changing the work load and a
// flow to see the oxygen figures follow.
TEST_F(SirulTest, AReadShowsTheSettingsAndKeepsThemInTheHistory)
{
    // The record holds the time of the read, so the clock is fixed to make all its bytes
    // predictable. It is released once the first read is over.
    platform::Clock::setFixed(platform::fromLocalTime(2024, 3, 15, 18, 0, 0));
    TSr& s = start();
    platform::FormDriver d = driver();
    // Before the first read: the groups without their controls, Write disabled.
    EXPECT_FALSE(d.isVisible("ResScroller"));
    EXPECT_FALSE(d.isVisible("Bat"));
    EXPECT_TRUE(d.isVisible("BreathImage"));
    EXPECT_FALSE(d.isEnabled("WriteBtn"));
    EXPECT_FALSE(d.isEnabled("WriteItem"));
    EXPECT_FALSE(d.isEnabled("Units"));
    EXPECT_EQ(s.ModelByte, 0);

    std::string caption, status;
    // Caption and status are copied while the dialog is open, because they belong to the dialog
    // and not to the main window.
    exchange("ReadBtn", [&](platform::Form& f) {
        caption = f.caption();
        status = f.text("ComPanel");
    });
    platform::Clock::clearFixed();
    EXPECT_EQ(caption, "Read Data from Dive computer");
    EXPECT_EQ(status, "Ferolink connected with COM9");
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(peer.requests()[0], ReadFrame());

    EXPECT_EQ(d.caption(), "Sirula [054321]");
    EXPECT_EQ(s.ModelByte, 0xA0);
    EXPECT_TRUE(d.isEnabled("WriteBtn"));
    EXPECT_TRUE(d.isEnabled("WriteItem"));
    EXPECT_TRUE(d.isVisible("VO2Limit"));
    EXPECT_EQ(d.text("ResTxt"), "50 bar");
    EXPECT_EQ(d.text("Dives"), "123");

    const std::string history = read(kHistoryFileName);
    ASSERT_EQ(history.size(), 28u);
    THistoryRec rec;
    // The expected record is built independently from the same time and the peer's own bytes, then
    // compared whole, so a change in the file layout shows up here.
    rec.DateTime = HistoryDateTime(2024, 3, 15, 18, 0, 0);
    const Bytes b = fields.bytes();
    std::copy(b.begin(), b.end(), rec.Settings.Bytes.begin());
    EXPECT_EQ(history, HistoryRecBytes(rec));

    // A second read adds a second record after the first.
    exchange("ReadItem");
    // Records are appended: 28 + 28 = 56 bytes, and the first must be unchanged. The second is not
    // compared, since it was made with the running clock.
    EXPECT_EQ(read(kHistoryFileName).size(), 56u);
    EXPECT_EQ(read(kHistoryFileName).substr(0, 28), history);
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SirulTest, SettingsBytesAsTheWindowShowsThem)
{
    // One read and what the window must show after it. The three flags at the end say which groups
    // of controls the model makes visible.
    struct Shown {
        const char* what;
        SettingsFields fields;
        const char* caption;
        int units, buzzer;
        const char *res, *bw, *ppo2, *premix, *vo2, *sens;
        int battery;
        const char* dives;
        bool breath, nitrox, scr;
    };
    // Starts from the default fields, so a case names only what differs from them.
    auto with = [](auto change) {
        SettingsFields f;
        change(f);
        return f;
    };
    const Shown cases[] = {
        {"SCR model", {}, "Sirula [054321]", 0, 1, "50 bar", "[0]", "1.50 bar", "4 h", "low (1.75 l/min O2)", "[-2]", 50,
         "123", true, true, true},
        {"breath and nitrox, options 0xD3", with([](SettingsFields& f) {
             // The serial number is shown as six hexadecimal digits, and 65535 is the largest dive
             // count two bytes can hold.
             f = SettingsFields::NitroxAtLimits();
             f.serial = 0xABCDEF;
             f.dives = 65535;
         }),
         "Sirula [ABCDEF]", 1, 1, "1450 psi", "[-12]", "1.20 bar", " \xB0\xB0 ", "very high (2.50 l/min O2)", "[-1]", 50,
         "65535", true, true, false},
        {"neither, empty battery", with([](SettingsFields& f) {
             f = SettingsFields::PlainAtOtherLimits();
             // Zero must keep its leading digits in the caption: [000000], not [0].
             f.serial = 0;
             f.dives = 0;
         }),
         "Sirula [000000]", 0, 0, "30 bar", "[12]", "1.95 bar", "1 h", "low (1.75 l/min O2)", "[-2]", 0, "0", false, false,
         false},
        {"nitrox and SCR without breath", with([](SettingsFields& f) {
             f.model = 0xA1;
             f.options = 0x63;
             // The reserve is sent in bar but shown in the chosen unit: 35 bar is about 507.6 psi,
             // shown as 508.
             f.reserve = 35;
             f.breath = 52;
             f.ppo2Premix = 0x96;
         }),
         "Sirula [054321]", 1, 1, "508 psi", "[0]", "1.50 bar", "14 h", "medium (2.00 l/min O2)", "[0]", 50, "123", false,
         true, true},
        {"reserve and breath out of range", with([](SettingsFields& f) {
             // Values beyond the scales are drawn at the nearest end: reserve 0 shows as 30 bar,
             // breath 255 as [12], and battery level 0xFF as 99.
             f.reserve = 0;
             f.breath = 255;
             f.batteryLevel = 0xFF;
         }),
         "Sirula [054321]", 0, 1, "30 bar", "[12]", "1.50 bar", "4 h", "low (1.75 l/min O2)", "[-2]", 99, "123", true,
         true, true},
    };
    start();
    platform::FormDriver d = driver();
    // All cases run in one window, so a read must also undo what the last one showed, hiding
    // groups as well as revealing them.
    for (const Shown& c : cases) {
        setFields(c.fields);
        exchange("ReadBtn");
        EXPECT_EQ(d.caption(), c.caption) << c.what;
        EXPECT_EQ(d.itemIndex("Units"), c.units) << c.what;
        EXPECT_EQ(d.itemIndex("Buzzer"), c.buzzer) << c.what;
        EXPECT_EQ(d.text("ResTxt"), c.res) << c.what;
        EXPECT_EQ(d.text("BWNum"), c.bw) << c.what;
        EXPECT_EQ(d.text("ppO2Txt"), c.ppo2) << c.what;
        EXPECT_EQ(d.text("tIniO2Panel"), c.premix) << c.what;
        EXPECT_EQ(d.text("VO2panel"), c.vo2) << c.what;
        EXPECT_EQ(d.text("SNum"), c.sens) << c.what;
        EXPECT_EQ(d.position("Bat"), c.battery) << c.what;
        EXPECT_EQ(d.text("Dives"), c.dives) << c.what;
        EXPECT_TRUE(d.isVisible("Bat") && d.isVisible("Dives")) << c.what;
        // Tested in two ways, here and in the next check: "and" proves that all are visible when
        // the flag is set, "or" proves that none is left visible when it is clear.
        EXPECT_EQ(d.isVisible("ResScroller") && d.isVisible("Lung") && d.isVisible("BWNum"), c.breath) << c.what;
        EXPECT_EQ(d.isVisible("ResScroller") || d.isVisible("lLung"), c.breath) << c.what;
        EXPECT_EQ(d.isVisible("ppo2Scroller") && d.isVisible("ppO2Txt"), c.nitrox) << c.what;
        EXPECT_EQ(d.isVisible("ppo2Scroller") || d.isVisible("lppO2"), c.nitrox) << c.what;
        EXPECT_EQ(d.isVisible("tIniO2") && d.isVisible("tIniO2Panel") && d.isVisible("ltIniO2"), c.scr) << c.what;
        EXPECT_EQ(d.isVisible("tIniO2") || d.isVisible("ltIniO2"), c.scr) << c.what;
        EXPECT_EQ(d.isVisible("VO2Limit") && d.isVisible("V1") && d.isVisible("EAN4"), c.scr) << c.what;
        EXPECT_TRUE(d.isVisible("BreathImage") && d.isVisible("SCRImage")) << c.what;
        EXPECT_TRUE(d.isEnabled("WriteBtn") && d.isEnabled("Units") && d.isEnabled("Buzzer")) << c.what;
    }
    EXPECT_EQ(read(kHistoryFileName).size(), 28u * std::size(cases));
    // The history keeps the bytes as read, the clamped ones too.
    EXPECT_EQ(static_cast<std::uint8_t>(read(kHistoryFileName)[28 * 4 + 8 + 2]), 0);
    // The fifth record starts at 28 * 4 = 112 and its settings follow 8 bytes of date and time, so
    // reserve is byte 122 and breath byte 123. The cast is needed because a signed char would give
    // -1 instead of 255.
    EXPECT_EQ(static_cast<std::uint8_t>(read(kHistoryFileName)[28 * 4 + 8 + 3]), 255);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SirulTest, ThePremixFlowsGiveTheOxygenOfTheWorkLoad)
{
    start();
    platform::FormDriver d = driver();
    exchange("ReadBtn");
    EXPECT_EQ(d.text("EAN1"), " 28.1 % O2");  // 1.75 l/min
    // The scale runs downwards: position 0 is the highest work load.
    d.scroll("VO2Limit", 0);
    EXPECT_EQ(d.text("VO2panel"), "very high (2.50 l/min O2)");
    EXPECT_EQ(d.text("EAN1"), " 32.1 % O2");
    EXPECT_EQ(d.text("EAN2"), " 38.5 % O2");
    EXPECT_EQ(d.text("EAN3"), " 46.7 % O2");
    EXPECT_EQ(d.text("EAN4"), " 54.5 % O2");
    // The figures fit (use + 0.19 * (flow - use)) / flow. With use 2.50 and flow 20 that is (2.50
    // + 3.325) / 20 = 29.1 %. A flow of zero, below zero or not a number gives no result, so a
    // placeholder is shown.
    const struct {
        const char* typed;
        const char* shown;
    } flows[] = {{"0", "xx.x % O2"}, {"abc", "xx.x % O2"}, {"-1", "xx.x % O2"}, {"20", " 29.1 % O2"}};
    for (const auto& f : flows) {
        d.setText("V2", f.typed);
        EXPECT_EQ(d.text("EAN2"), " 38.5 % O2") << "only leaving the field counts";
        d.leave("V2");
        EXPECT_EQ(d.text("EAN2"), f.shown) << f.typed;
        // Puts the usual flow back, so that the next round starts from 38.5 % again.
        d.setText("V2", "10.4");
        d.leave("V2");
    }
    EXPECT_EQ(d.text("D1"), "32");
    EXPECT_FALSE(d.isEnabled("D1"));
}

} // namespace
