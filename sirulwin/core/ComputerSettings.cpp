/*
 * Translates between the computer's raw settings bytes and the positions of the controls.
 * DecodeSettings turns a read into positions, model flags and a caption; BuildWriteList goes the
 * other way through the value functions, and WriteListBytes flattens its items for the frame.
 * Reserve, ppO2, premix and workload run backwards, position 0 standing for the highest stored
 * value, so both directions must change together. The text functions clamp positions to the same
 * ranges. InitBreathScale must have run before a read is decoded or a list built.
 */
#include "sirulwin/core/ComputerSettings.h"

#include "platform/base/Real48.h"
#include "platform/base/RealText.h"
#include "platform/base/Round.h"
#include "sirulwin/core/BreathScale.h"

#include <algorithm>
#include <cstdio>

const std::array<double, 4> VO2Rates = {2.50, 2.25, 2.00, 1.75};

const std::array<const char*, 16> PremixResetTexts = {
    " \xB0\xB0 ", "48 h", "36 h", "24 h", "18 h", "16 h", "14 h", "12 h",
    "10 h",       "8 h",  "6 h",  "5 h",  "4 h",  "3 h",  "2 h",  "1 h",
};

namespace {

int clampPosition(int p, int max) { return std::clamp(p, 0, max); }

} // namespace

// The two nibbles are judged separately, and Scr implies Nitrox: 0xA4 sets all three flags, 0xF1
// only Nitrox.
TModelClasses ModelClasses(std::uint8_t modelByte)
{
    const int low = modelByte & 0x0F;
    const int high = modelByte >> 4;
    TModelClasses m;
    m.Breath = low == 0 || low == 4 || low == 8 || low == 12;
    m.Nitrox = high == 0xA || high == 0xF;
    m.Scr = high == 0xA;
    return m;
}

TSettingsView DecodeSettings(const TComputerSettings& s)
{
    TSettingsView v;
    // Three bytes, lowest first: 0x34, 0x12, 0x00 give 001234. Six digits are the most possible,
    // so hex has room for them and the end mark.
    const unsigned serial = s.b(10) + 256u * s.b(11) + 65536u * s.b(12);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", serial);
    v.Caption = std::string("Sirula [") + hex + "]";

    TSettingsControls& c = v.Controls;
    const std::uint8_t options = s.b(2);
    c.Units = options & 1;
    c.Buzzer = (options >> 1) & 1;
    // A stored 50 gives 14 - 4 = 10, and ReserveValue(10) gives 50 again. The division drops the
    // remainder, so 52 also lands on 10.
    c.ResScroller = clampPosition(14 - (s.b(3) - 30) / 5, 14);
    c.Lung = BreathPosition(s.b(4));
    c.ppo2Scroller = 15 - (s.b(5) & 0x0F);
    c.tIniO2 = 15 - (s.b(5) >> 4);
    // 0x90 gives VO2Limit 3 - 2 = 1 and SensVO2 1, undoing the packing in BuildWriteList.
    c.VO2Limit = 3 - (options >> 6);
    c.SensVO2 = (options >> 4) & 3;

    // A nonzero byte 9 shows the battery as empty; otherwise byte 8 is scaled by 100/256, so 128
    // gives 50 and 255 gives 99.
    v.Battery = s.b(9) != 0 ? 0 : (s.b(8) * 100) >> 8;
    v.Dives = s.b(6) + 256 * s.b(7);
    v.Model = ModelClasses(s.b(1));
    return v;
}

int ReserveValue(int p) { return (14 - clampPosition(p, 14)) * 5 + 30; }
int Ppo2Value(int p) { return 15 - clampPosition(p, 15); }
int PremixValue(int p) { return 15 - clampPosition(p, 15); }
int WorkloadValue(int p) { return 3 - clampPosition(p, 3); }

std::string ReserveText(int p, int units)
{
    const int bar = ReserveValue(p);
    if (units == 0)
        return std::to_string(bar) + " bar";
    return std::to_string(platform::roundHalfEvenToInt(bar * 14.5038)) + " psi";
}

std::string BreathNumberText(int p) { return "[" + std::to_string(clampPosition(p, 24) - 12) + "]"; }

// Values 0 to 15 give 20 to 95, two digits in every case, so the text runs from 1.20 to 1.95 bar.
std::string Ppo2Text(int p) { return "1." + std::to_string(Ppo2Value(p) * 5 + 20) + " bar"; }

std::string PremixResetText(int p) { return PremixResetTexts[static_cast<std::size_t>(clampPosition(p, 15))]; }

std::string SensitivityText(int p) { return "[" + std::to_string(clampPosition(p, 3) - 2) + "]"; }

std::string VO2RateText(int p)
{
    return "(" + platform::realText(VO2Rates[static_cast<std::size_t>(clampPosition(p, 3))], 0, 2) + " l/min O2)";
}

std::string EanText(std::string_view flowText, int vo2LimitPosition)
{
    const std::optional<double> read = platform::readRealText(flowText);
    if (!read)
        return kEanPlaceholder;
    const platform::Real48 flow = *read;
    // Keeps zero and negative flows out of the division below.
    if (!(flow > 0.0))
        return kEanPlaceholder;
    const platform::Real48 rate = VO2Rates[static_cast<std::size_t>(clampPosition(vo2LimitPosition, 3))];
    // A flow of 10 at rate 2.50 gives 20.25 + 19 = 39.25, before it is cut to one decimal for
    // display.
    const platform::Real48 oxygen = 81.0 * rate / flow + 19.0;
    return platform::realText(oxygen, 5, 1) + " % O2";
}

std::vector<TWriteItem> BuildWriteList(std::uint8_t modelByte, const TSettingsControls& c)
{
    const TModelClasses model = ModelClasses(modelByte);
    const int units = c.Units & 1;
    const int buzzer = c.Buzzer & 1;
    const int reserve = ReserveValue(c.ResScroller);
    const int breath = BreathValue(clampPosition(c.Lung, 24));
    const int ppo2 = Ppo2Value(c.ppo2Scroller);
    const int premix = PremixValue(c.tIniO2);
    const int workload = WorkloadValue(c.VO2Limit);
    const int sensitivity = clampPosition(c.SensVO2, 3);
    // Workload 2 and sensitivity 1 make 9; times 16 that is 144, clear of the units and buzzer
    // bits. Without Scr the upper bits of both packed bytes stay zero.
    const int load = workload * 4 + sensitivity;

    int options = buzzer * 2 + units;
    int ppo2Premix = ppo2;
    if (model.Scr) {
        options += load * 16;
        ppo2Premix += premix * 16;
    }
    auto item = [](int value, std::uint8_t space, std::uint16_t address) {
        return TWriteItem{static_cast<std::uint8_t>(value & 0xFF), space, address};
    };

    std::vector<TWriteItem> list;
    list.push_back(item(units * 4 + 8, kWorkingSpace, 0x0174));
    list.push_back(item(buzzer * 2 + units, kWorkingSpace, 0x031E));
    list.push_back(item(options, kEepromSpace, 0x07D2));
    if (model.Breath) {
        // The working space takes one nibble per address and the EEPROM the whole byte: 50 is 0x32
        // and goes out as 2, 3 and 0x32.
        list.push_back(item(reserve & 0x0F, kWorkingSpace, 0x02C0));
        list.push_back(item(reserve >> 4, kWorkingSpace, 0x02C1));
        list.push_back(item(reserve, kEepromSpace, 0x07DE));
        list.push_back(item(breath & 0x0F, kWorkingSpace, 0x02E2));
        list.push_back(item(breath >> 4, kWorkingSpace, 0x02E3));
        list.push_back(item(breath, kEepromSpace, 0x07EB));
    }
    if (model.Nitrox) {
        list.push_back(item(ppo2, kWorkingSpace, model.Scr ? 0x0329 : 0x032B));
        list.push_back(item(ppo2Premix, kEepromSpace, 0x07D3));
    } else {
        list.push_back(item(6, kEepromSpace, 0x07D3));  // 1.50 bar
    }
    if (model.Scr) {
        list.push_back(item(premix, kWorkingSpace, 0x0349));
        list.push_back(item(load, kWorkingSpace, 0x0350));
    }
    return list;
}

std::vector<std::uint8_t> WriteListBytes(const std::vector<TWriteItem>& items)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(items.size() * 4);
    for (const TWriteItem& i : items) {
        bytes.push_back(i.Value);
        bytes.push_back(i.Space);
        // The low address byte goes first: 0x07D2 becomes D2, 07.
        bytes.push_back(static_cast<std::uint8_t>(i.Address & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(i.Address >> 8));
    }
    return bytes;
}
