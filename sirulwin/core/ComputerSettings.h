#pragma once
// The settings of the dive computer: the 20 bytes a Read returns, what the window shows
// of them (scroll-bar positions, radio items, texts, battery, dives, the groups of the
// model), and the write list made from the controls' positions.
//
// Bytes, numbered from 1 in the order of the read address list:
//   1 model byte; 2 options (bit 0 imperial, bit 1 buzzer, bits 5-4 SCR sensitivity,
//   bits 7-6 SCR work-load limit); 3 tank reserve in bar; 4 breath warning; 5 ppO2 step in
//   the low nibble, premix reset step in the high one; 6, 7 dive count (low, high);
//   8 battery level; 9 battery flag (not 0: empty); 10-12 serial number (low to high);
//   13-20 not shown.

#include "sirulwin/core/SettingsFrames.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TComputerSettings {
    std::array<std::uint8_t, kReadAddressCount> Bytes{};

    // Byte i, 1 to 20.
    std::uint8_t b(int i) const { return Bytes[static_cast<std::size_t>(i - 1)]; }
};

// The groups of settings a model has, from its model byte.
struct TModelClasses {
    bool Breath = false;  // low nibble 0, 4, 8 or 12
    bool Nitrox = false;  // high nibble 0xA or 0xF
    bool Scr = false;     // high nibble 0xA
    bool operator==(const TModelClasses&) const = default;
};
TModelClasses ModelClasses(std::uint8_t modelByte);

// The positions of the window's controls: the two radio groups' items and the scroll
// bars' positions.
struct TSettingsControls {
    int Units = 0;         // 0 metric, 1 imperial
    int Buzzer = 1;        // 0 off, 1 on
    int ResScroller = 0;   // 0 ... 14: 100 ... 30 bar
    int Lung = 12;         // 0 ... 24: the breath scale
    int ppo2Scroller = 0;  // 0 ... 15: 1.95 ... 1.20 bar
    int tIniO2 = 0;        // 0 ... 15: never ... 1 h
    int VO2Limit = 0;      // 0 ... 3: 2.50 ... 1.75 l/min
    int SensVO2 = 0;       // 0 ... 3
    bool operator==(const TSettingsControls&) const = default;
};

// What the window shows of a read.
struct TSettingsView {
    std::string Caption;  // "Sirula [" the serial number in six hexadecimal digits "]"
    TSettingsControls Controls;
    int Battery = 0;      // percent, 0 ... 99
    int Dives = 0;
    TModelClasses Model;
};

// A reserve or breath byte outside its range gives the nearest end of its scroll bar.
TSettingsView DecodeSettings(const TComputerSettings& settings);

// --- values of the positions and their texts ---
int ReserveValue(int resPosition);       // (14 - p) x 5 + 30
int Ppo2Value(int ppo2Position);         // 15 - p
int PremixValue(int premixPosition);     // 15 - p
int WorkloadValue(int vo2LimitPosition); // 3 - p
std::string ReserveText(int resPosition, int units);  // "100 bar", "1450 psi"
std::string BreathNumberText(int lungPosition);       // "[-12]" ... "[12]"
std::string Ppo2Text(int ppo2Position);               // "1.95 bar" ... "1.20 bar"
std::string PremixResetText(int premixPosition);      // " °° ", "48 h" ... "1 h"
std::string SensitivityText(int sensPosition);        // "[-2]" ... "[1]"
// The litres of oxygen a minute of a work-load position and their text "(2.50 l/min O2)".
extern const std::array<double, 4> VO2Rates;
std::string VO2RateText(int vo2LimitPosition);
extern const std::array<const char*, 16> PremixResetTexts;

// The minimum oxygen percentage for a premix flow text at a work-load position:
// 81 x rate / V + 19 as Str(x:5:1) and " % O2". A text that is no number, or a flow of
// 0 or less, gives the placeholder "xx.x % O2".
std::string EanText(std::string_view flowText, int vo2LimitPosition);
constexpr const char* kEanPlaceholder = "xx.x % O2";

// --- the write list ---
constexpr std::uint8_t kEepromSpace = 0x02;
constexpr std::uint8_t kWorkingSpace = 0x00;
struct TWriteItem {
    std::uint8_t Value = 0;
    std::uint8_t Space = 0;
    std::uint16_t Address = 0;
    bool operator==(const TWriteItem&) const = default;
};
constexpr std::size_t kMaxWriteItems = 13;

// The items for a model from the controls, in the order the computer takes them.
std::vector<TWriteItem> BuildWriteList(std::uint8_t modelByte, const TSettingsControls& controls);
// Each item as [value][space][address low][address high].
std::vector<std::uint8_t> WriteListBytes(const std::vector<TWriteItem>& items);
