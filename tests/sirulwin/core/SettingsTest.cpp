// The settings of the computer without a window: the frames of the three commands, the
// breath scale, the bytes of a read as the window shows them (clamped where a byte leaves
// its control's range), the value texts, the premix flow's oxygen, and the write lists of
// the four kinds of model.
#include "sirulwin/core/BreathScale.h"
#include "sirulwin/core/ComputerSettings.h"
#include "sirulwin/core/SettingsFrames.h"
#include "tests/kovenwin/boxpeer/SettingsComputer.h"

#include <gtest/gtest.h>

#include <cmath>

using boxpeer::Bytes;
using boxpeer::SettingsFields;

namespace {

// Packs the fields into the array a read delivers. The copy has no bound of its own, so the fields
// must not yield more bytes than the array holds.
TComputerSettings settingsOf(const SettingsFields& f)
{
    TComputerSettings s;
    const Bytes b = f.bytes();
    std::copy(b.begin(), b.end(), s.Bytes.begin());
    return s;
}

// The breath scale is computed at run time, so tests that turn breath bytes into positions or back
// use this fixture. The frame and text tests do without it.
struct SettingsBytes : ::testing::Test {
    void SetUp() override { InitBreathScale(); }
};

} // namespace

TEST(SettingsFrames, EachCommandIsOneBlockCarryingItsWholeMessage)
{
    // The first byte counts what lies between it and its repeat at the end: two length bytes, the
    // command and the XOR, 4 in all. The length 0x0001 covers the command alone, and 0x01 ^ 0x00 ^
    // 0xE7 gives 0xE6.
    EXPECT_EQ(WakeUpFrame(), (std::vector<std::uint8_t>{0x04, 0x01, 0x00, 0xE7, 0xE6, 0x04}));

    const std::vector<std::uint8_t> read = ReadFrame();
    // 20 addresses of 3 bytes make 60. With the command the length is 61 = 0x3D, with the length
    // bytes and the XOR the block is 64 = 0x40, and its two outer bytes bring the frame to 66.
    ASSERT_EQ(read.size(), 66u);
    EXPECT_EQ(std::vector<std::uint8_t>(read.begin(), read.begin() + 4), (std::vector<std::uint8_t>{0x40, 0x3D, 0x00, 0x4C}));
    // Each address is a space byte, then the low and the high byte: 02 BC 07 is 0x07BC in space 2.
    // The check at 61 looks at the last of the 20, just before the XOR.
    EXPECT_EQ(std::vector<std::uint8_t>(read.begin() + 4, read.begin() + 10),
              (std::vector<std::uint8_t>{0x02, 0xBC, 0x07, 0x02, 0xD2, 0x07}));
    EXPECT_EQ(std::vector<std::uint8_t>(read.begin() + 61, read.begin() + 64),
              (std::vector<std::uint8_t>{0x02, 0xFB, 0x07}));
    // The XOR starts at the length bytes, leaving out the leading block size, and ends with the
    // last data byte.
    std::uint8_t x = 0;
    for (int i = 1; i <= 63; ++i)
        x ^= read[static_cast<std::size_t>(i)];
    EXPECT_EQ(read[64], x);
    EXPECT_EQ(read[65], 0x40);

    // Built apart by the box's rules, the frames are the same.
    EXPECT_EQ(ReadFrame(), boxpeer::CommandFrame(0x4C, ReadAddressList()));
    // Four write items, each a value, its space and the address low byte first. The 6 bytes a
    // frame adds are the block size, two length bytes, the command, the XOR and the repeated size.
    const std::vector<std::uint8_t> list = {1, 0, 0x74, 0x01, 2, 0, 0x1E, 0x03, 0x42, 2, 0xD2, 0x07, 6, 2, 0xD3, 0x07};
    EXPECT_EQ(WriteFrame(list), boxpeer::CommandFrame(0x47, list));
    EXPECT_EQ(WriteFrame(list).size(), list.size() + 6);

    // 122 data bytes and the 6 around them fill the largest frame, 128 bytes. One byte more gives
    // an empty result instead of a cut frame, so a caller can tell it by its emptiness.
    EXPECT_EQ(BuildFrame(0x47, std::vector<std::uint8_t>(122, 1)).size(), 128u);
    EXPECT_TRUE(BuildFrame(0x47, std::vector<std::uint8_t>(123, 1)).empty());
}

TEST_F(SettingsBytes, TwentyFivePositionsBothWays)
{
    // Six-byte reals: 0.140625 / (e - 1) and 0.048828125 less that, each narrowed.
    EXPECT_EQ(BreathScaleA.value(), platform::Real48::narrow(0.140625 / (std::exp(1.0) - 1.0)));
    // Shows that the narrowing really loses bits, without which the check above would also pass
    // for a plain double. The second constant is derived from the first after its narrowing, so
    // the order of the two steps matters.
    EXPECT_NE(BreathScaleA.value(), 0.140625 / (std::exp(1.0) - 1.0));
    EXPECT_EQ(BreathScaleB.value(), platform::Real48::narrow(0.048828125 - BreathScaleA.value()));
    const int values[kBreathPositions] = {25, 27, 29, 31, 33, 35, 37, 39, 42, 44, 47, 49, 52,
                                          55, 58, 61, 65, 68, 72, 76, 80, 84, 88, 92, 97};
    // The values rise strictly, by 2 at the low end and by 5 at the top, so each byte of the table
    // leads back to one position.
    for (int p = 0; p < kBreathPositions; ++p) {
        EXPECT_EQ(BreathValue(p), values[p]) << p;
        EXPECT_EQ(BreathPosition(static_cast<std::uint8_t>(values[p])), p) << p;
    }
    // Bytes beyond the scale read as its ends.
    for (const auto& [byte, position] : std::vector<std::pair<int, int>>{{0, 0}, {24, 0}, {98, 24}, {255, 24}})
        EXPECT_EQ(BreathPosition(static_cast<std::uint8_t>(byte)), position) << byte;
}

TEST_F(SettingsBytes, ReadBytesAsTheWindowShowsThem)
{
    // The controls are listed as units, buzzer, reserve, breath, ppO2, premix reset, oxygen uptake
    // and sensitivity, the model classes as breath, nitrox and SCR.
    struct Case {
        const char* what;
        SettingsFields fields;
        TSettingsControls want;
        int battery;
        TModelClasses model;
    };
    // Each case starts from the default fields and names only what it changes.
    auto fields = [](auto change) {
        SettingsFields f;
        change(f);
        return f;
    };
    // The options byte holds units in bit 0, buzzer in bit 1, sensitivity in bits 4 and 5 and the
    // work-load limit in bits 6 and 7, which the uptake control shows as 3 less the limit. So 0x62
    // gives metric, buzzer on, sensitivity 2 and limit 1, shown as position 2. The reserve scale
    // runs backwards: a byte of 0 is clamped to 30 bar at position 14, and 255 to 100 bar at
    // position 0.
    const Case cases[] = {
        {"SCR model, defaults", {}, {0, 1, 10, 12, 9, 12, 3, 0}, 50, {true, true, true}},
        {"options 0xD3, ends of the scales", fields([](SettingsFields& f) {
             f = SettingsFields::NitroxAtLimits();
             f.batteryLevel = 0xFF;
         }),
         {1, 1, 0, 0, 15, 0, 0, 1}, 99, {true, true, false}},
        {"other end", SettingsFields::PlainAtOtherLimits(),
         {0, 0, 14, 24, 0, 15, 3, 0}, 0, {false, false, false}},
        {"nitrox and SCR without breath", fields([](SettingsFields& f) {
             f.model = 0xA1;
             f.options = 0x62;
         }),
         {0, 1, 10, 12, 9, 12, 2, 2}, 50, {false, true, true}},
        {"reserve and breath below their ranges", fields([](SettingsFields& f) {
             f.reserve = 0;
             f.breath = 3;
         }),
         {0, 1, 14, 0, 9, 12, 3, 0}, 50, {true, true, true}},
        {"and above", fields([](SettingsFields& f) {
             f.reserve = 255;
             f.breath = 250;
         }),
         {0, 1, 0, 24, 9, 12, 3, 0}, 50, {true, true, true}},
    };
    for (const Case& c : cases) {
        const TSettingsView v = DecodeSettings(settingsOf(c.fields));
        EXPECT_EQ(v.Controls, c.want) << c.what;
        EXPECT_EQ(v.Battery, c.battery) << c.what;
        EXPECT_EQ(v.Model, c.model) << c.what;
        EXPECT_EQ(v.Dives, 123) << c.what;
    }
    SettingsFields f;
    // The leading zero of the serial number must survive in the caption, and a dive count above
    // 255 needs both of its bytes.
    f.serial = 0x0A0B0C;
    f.dives = 0x1234;
    EXPECT_EQ(DecodeSettings(settingsOf(f)).Caption, "Sirula [0A0B0C]");
    EXPECT_EQ(DecodeSettings(settingsOf(f)).Dives, 0x1234);
    EXPECT_EQ(DecodeSettings(settingsOf(SettingsFields{})).Caption, "Sirula [054321]");
    // Models of the first list have their two lowest bits clear, those of the second have at least
    // one set. The high digit decides the rest: 0xA is nitrox and SCR, 0xF nitrox alone, and 0xB
    // neither.
    for (int model : {0x00, 0x04, 0x08, 0x0C, 0xA0, 0xF8})
        EXPECT_TRUE(ModelClasses(static_cast<std::uint8_t>(model)).Breath) << model;
    for (int model : {0x01, 0x05, 0x0F, 0xA2, 0xFE})
        EXPECT_FALSE(ModelClasses(static_cast<std::uint8_t>(model)).Breath) << model;
    EXPECT_EQ(ModelClasses(0xB0), (TModelClasses{true, false, false}));
}

TEST(SettingsTexts, EachValueAsItsControlShowsIt)
{
    // The scales are linear in the position: reserve is 100 bar less 5 a step, ppO2 1.95 bar less
    // 0.05, uptake 2.50 l/min less 0.25. So ppO2 position 9 is 1.95 - 0.45 = 1.50 bar. Breath
    // numbers are centred on 12 and sensitivity on 2. Position 0 of the premix reset shows a mark
    // instead of hours.
    const struct {
        std::string got, want;
    } cases[] = {
        {ReserveText(0, 0), "100 bar"},      {ReserveText(0, 1), "1450 psi"},  {ReserveText(14, 0), "30 bar"},
        {ReserveText(14, 1), "435 psi"},     {ReserveText(10, 0), "50 bar"},   {BreathNumberText(0), "[-12]"},
        {BreathNumberText(12), "[0]"},       {BreathNumberText(24), "[12]"},   {Ppo2Text(9), "1.50 bar"},
        {Ppo2Text(15), "1.20 bar"},          {Ppo2Text(0), "1.95 bar"},        {PremixResetText(0), " \xB0\xB0 "},
        {PremixResetText(15), "1 h"},        {PremixResetText(1), "48 h"},     {SensitivityText(1), "[-1]"},
        {SensitivityText(3), "[1]"},         {VO2RateText(0), "(2.50 l/min O2)"}, {VO2RateText(3), "(1.75 l/min O2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(SettingsTexts, TheOxygenOfEachPremixFlowAtEachWorkLoad)
{
    const char* flows[] = {"15.5", "10.4", "7.3", "5.7"};
    // Rows are the work loads, columns the flows. Oxygen falls as the load rises and rises as the
    // flow falls.
    const char* want[4][4] = {
        {" 32.1", " 38.5", " 46.7", " 54.5"},
        {" 30.8", " 36.5", " 44.0", " 51.0"},
        {" 29.5", " 34.6", " 41.2", " 47.4"},
        {" 28.1", " 32.6", " 38.4", " 43.9"},
    };
    for (int load = 0; load < 4; ++load)
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(EanText(flows[v], load), std::string(want[load][v]) + " % O2") << load << " " << flows[v];
    // A flow must be a number above zero with a point for its decimals. Anything else gives the
    // placeholder, so a comma does not pass as a decimal point.
    for (const char* bad : {"0", "abc", "-1", "", "1,5", "0.0"})
        EXPECT_EQ(EanText(bad, 0), "xx.x % O2") << bad;
    EXPECT_EQ(EanText("1000", 0), " 19.2 % O2");
}

TEST_F(SettingsBytes, WriteListsOfTheFourKindsOfModel)
{
    // The order of the addresses is compared too, not just which ones are present.
    const struct {
        std::uint8_t model;
        std::vector<std::uint16_t> addresses;
    } cases[] = {
        {0xA0, {0x0174, 0x031E, 0x07D2, 0x02C0, 0x02C1, 0x07DE, 0x02E2, 0x02E3, 0x07EB, 0x0329, 0x07D3, 0x0349, 0x0350}},
        {0xF4, {0x0174, 0x031E, 0x07D2, 0x02C0, 0x02C1, 0x07DE, 0x02E2, 0x02E3, 0x07EB, 0x032B, 0x07D3}},
        {0x01, {0x0174, 0x031E, 0x07D2, 0x07D3}},
        {0xA1, {0x0174, 0x031E, 0x07D2, 0x0329, 0x07D3, 0x0349, 0x0350}},
    };
    // Imperial, buzzer on, reserve 100, breath 97, ppO2 1.50, premix 48 h, 2.25 l/min,
    // sensitivity [-1].
    const TSettingsControls c{1, 1, 0, 24, 9, 1, 1, 1};
    // The same controls go to all four models, so the model byte alone decides which items are
    // listed.
    for (const auto& k : cases) {
        const std::vector<TWriteItem> list = BuildWriteList(k.model, c);
        std::vector<std::uint16_t> addresses;
        for (const TWriteItem& i : list)
            addresses.push_back(i.Address);
        EXPECT_EQ(addresses, k.addresses) << int(k.model);
        EXPECT_EQ(WriteListBytes(list).size(), 4 * k.addresses.size());
    }
    // The SCR model byte for byte: work load 2 and sensitivity 1 make 9.
    EXPECT_EQ(WriteListBytes(BuildWriteList(0xA0, c)),
              (std::vector<std::uint8_t>{12, 0, 0x74, 0x01, 3,    0, 0x1E, 0x03, 0x93, 2, 0xD2, 0x07, 4,    0, 0xC0, 0x02,
                                         6,  0, 0xC1, 0x02, 100,  2, 0xDE, 0x07, 1,    0, 0xE2, 0x02, 6,    0, 0xE3, 0x02,
                                         97, 2, 0xEB, 0x07, 6,    0, 0x29, 0x03, 0xE6, 2, 0xD3, 0x07, 14,   0, 0x49, 0x03,
                                         9,  0, 0x50, 0x03}));
    // Without SCR the options hold units and buzzer alone; without nitrox ppO2 is 1.50 bar.
    const TSettingsControls metric{0, 0, 14, 0, 0, 15, 3, 0};
    // Position 0 of the ppO2 control would be 1.95 bar, but this model has no nitrox, so the fixed
    // value 6 is written in its place.
    const std::vector<TWriteItem> plain = BuildWriteList(0x01, metric);
    EXPECT_EQ(plain[0], (TWriteItem{8, 0, 0x0174}));
    EXPECT_EQ(plain[2], (TWriteItem{0, 2, 0x07D2}));
    EXPECT_EQ(plain[3], (TWriteItem{6, 2, 0x07D3}));
    // The controls that gave 0x93 and 0xE6 on the SCR model give 3 and 6 here: the sensitivity and
    // work-load bits of the options and the premix digit in the high half are left out.
    const std::vector<TWriteItem> nitrox = BuildWriteList(0xF4, c);
    EXPECT_EQ(nitrox[2], (TWriteItem{3, 2, 0x07D2}));
    EXPECT_EQ(nitrox[10], (TWriteItem{6, 2, 0x07D3}));
    EXPECT_EQ(BuildWriteList(0xF4, metric)[5], (TWriteItem{30, 2, 0x07DE}));
}
