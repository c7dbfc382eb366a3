// Writes through the interface box: the Write frames of the four kinds of model as the box
// receives them, after a read and after the scroll bars and radio groups were moved, what
// the computer then holds, and Write disabled after a write that worked only.
#include "SirulHarness.h"

using boxpeer::Bytes;
using boxpeer::SettingsFields;

namespace {

struct Item {
    std::uint16_t address;
    std::uint8_t value;
};

// The frame of a write list: every item with its space (the EEPROM for the addresses of
// the settings, 0x07xx), value first.
Bytes writeFrame(const std::vector<Item>& items)
{
    Bytes data;
    for (const Item& i : items) {
        data.push_back(i.value);
        data.push_back((i.address >> 8) == 0x07 ? 0x02 : 0x00);
        data.push_back(static_cast<std::uint8_t>(i.address & 0xFF));
        data.push_back(static_cast<std::uint8_t>(i.address >> 8));
    }
    return boxpeer::CommandFrame(0x47, data);
}

TEST_F(SirulTest, WriteFramesOfTheFourKindsOfModelAfterARead)
{
    // Options 0x4E: buzzer on, the two bits not shown set, work-load limit 1.
    const struct {
        std::uint8_t model;
        std::vector<Item> items;
    } cases[] = {
        {0xA0, {{0x0174, 8}, {0x031E, 2}, {0x07D2, 0x42}, {0x02C0, 2}, {0x02C1, 3}, {0x07DE, 50}, {0x02E2, 4},
                {0x02E3, 3}, {0x07EB, 52}, {0x0329, 6}, {0x07D3, 0x36}, {0x0349, 3}, {0x0350, 4}}},
        {0xF4, {{0x0174, 8}, {0x031E, 2}, {0x07D2, 0x02}, {0x02C0, 2}, {0x02C1, 3}, {0x07DE, 50}, {0x02E2, 4},
                {0x02E3, 3}, {0x07EB, 52}, {0x032B, 6}, {0x07D3, 0x06}}},
        {0x01, {{0x0174, 8}, {0x031E, 2}, {0x07D2, 0x02}, {0x07D3, 6}}},
        {0xA1, {{0x0174, 8}, {0x031E, 2}, {0x07D2, 0x42}, {0x0329, 6}, {0x07D3, 0x36}, {0x0349, 3}, {0x0350, 4}}},
    };
    start();
    platform::FormDriver d = driver();
    std::size_t frames = 0;
    for (const auto& c : cases) {
        SettingsFields f;
        f.model = c.model;
        f.options = 0x4E;
        setFields(f);
        exchange("ReadBtn");
        std::string caption;
        exchange("WriteBtn", [&](platform::Form& dlg) { caption = dlg.caption(); });
        frames += 2;
        ASSERT_EQ(peer.requests().size(), frames) << int(c.model);
        EXPECT_EQ(peer.requests().back(), writeFrame(c.items)) << int(c.model);
        EXPECT_EQ(caption, "Write Data to Dive computer");
        // A write that worked disables Write until the next read.
        EXPECT_FALSE(d.isEnabled("WriteBtn"));
        EXPECT_FALSE(d.isEnabled("WriteItem"));
        d.click("WriteItem");
        EXPECT_EQ(peer.requests().size(), frames);
    }
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(SirulTest, TheControlsMovedAreWhatTheComputerKeeps)
{
    start();
    platform::FormDriver d = driver();
    exchange("ReadBtn");
    d.click("UnitsImperial");
    EXPECT_EQ(d.text("ResTxt"), "725 psi");
    d.click("BuzzerOff");
    d.scroll("ResScroller", 0);
    EXPECT_EQ(d.text("ResTxt"), "1450 psi");
    d.scroll("Lung", 24);
    EXPECT_EQ(d.text("BWNum"), "[12]");
    d.scroll("ppo2Scroller", 15);
    EXPECT_EQ(d.text("ppO2Txt"), "1.20 bar");
    d.scroll("tIniO2", 1);
    EXPECT_EQ(d.text("tIniO2Panel"), "48 h");
    d.scroll("VO2Limit", 1);
    EXPECT_EQ(d.text("VO2panel"), "high (2.25 l/min O2)");
    d.scroll("SensVO2", 3);
    EXPECT_EQ(d.text("SNum"), "[1]");
    exchange("WriteItem");
    EXPECT_EQ(peer.requests().back(),
              writeFrame({{0x0174, 12}, {0x031E, 1}, {0x07D2, 0xB1}, {0x02C0, 4}, {0x02C1, 6}, {0x07DE, 100}, {0x02E2, 1},
                          {0x02E3, 6}, {0x07EB, 97}, {0x0329, 0}, {0x07D3, 0xE0}, {0x0349, 14}, {0x0350, 11}}));
    const boxpeer::SettingsComputer c = peer.settings();
    EXPECT_EQ(c.fields().options, 0xB1);
    EXPECT_EQ(c.fields().reserve, 100);
    EXPECT_EQ(c.working.at(0x0350), 11);

    // Read back, the window shows what was written.
    exchange("ReadBtn");
    EXPECT_EQ(d.itemIndex("Units"), 1);
    EXPECT_EQ(d.itemIndex("Buzzer"), 0);
    EXPECT_EQ(d.position("ResScroller"), 0);
    EXPECT_EQ(d.position("Lung"), 24);
    EXPECT_EQ(d.position("ppo2Scroller"), 15);
    EXPECT_EQ(d.position("tIniO2"), 1);
    EXPECT_EQ(d.position("VO2Limit"), 1);
    EXPECT_EQ(d.position("SensVO2"), 3);

    // Clamped bytes read, the write sends what is shown.
    SettingsFields wild;
    wild.model = 0x04;
    wild.reserve = 7;
    wild.breath = 200;
    setFields(wild);
    exchange("ReadBtn");
    exchange("WriteBtn");
    EXPECT_EQ(peer.requests().back(), writeFrame({{0x0174, 8}, {0x031E, 2}, {0x07D2, 2}, {0x02C0, 14}, {0x02C1, 1},
                                                  {0x07DE, 30}, {0x02E2, 1}, {0x02E3, 6}, {0x07EB, 97}, {0x07D3, 6}}));
}

TEST_F(SirulTest, AFailedWriteLeavesWriteEnabled)
{
    start();
    platform::FormDriver d = driver();
    exchange("ReadBtn");
    peer.changeSettings([](boxpeer::SettingsComputer& c) { c.errorCode = 2; });
    script.answerMessage(platform::Answer::Ok);
    exchange("WriteBtn");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Dive computer blocked! Perform Wakeup procedure!");
    EXPECT_TRUE(d.isEnabled("WriteBtn"));
    EXPECT_TRUE(d.isEnabled("WriteItem"));
    peer.changeSettings([](boxpeer::SettingsComputer& c) { c.errorCode.reset(); });
    exchange("WriteBtn");
    EXPECT_FALSE(d.isEnabled("WriteBtn"));
}

} // namespace
