/*
 * Wires the settings window's controls to their handlers and moves values between the controls,
 * the computer's bytes and SrDesk. Construction hides the groups, connects the handlers, then
 * loads SrDesk, switches the language and takes the stored place. ShowSettings decodes a read into
 * the controls and keeps ModelByte; BuildWriteList later combines that byte with the controls'
 * present state. The texts beside the scroll bars are derived from their positions in the change
 * handlers. Menu commands do nothing while Busy is set, and closing is refused then.
 */
#include "sirulwin/app/Sr.h"

#include "kovenwin/Cate/Cate.h"
#include "platform/base/Cp1252.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/LanguagePack.h"
#include "platform/ui/Messages.h"
#include "sirulwin/app/ProgramState.h"
#include "sirulwin/app/SmallForms.h"
#include "sirulwin/core/HistoryFile.h"
#include "sirulwin/res/SirulPictures.h"
#include "sirulwin/res/SirulTexts.h"

#include "ui_TSr.h"

#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {

// The tool bar's buttons and the menu items of the same command.
struct Command {
    const char* button;
    const char* item;
};
constexpr Command kCommands[] = {
    {"ReadBtn", "ReadItem"}, {"WriteBtn", "WriteItem"}, {"WakeUpBtn", "WakeUpItem"}, {"PrintBtn", "PrintItem"}};

constexpr const char* kGroups[] = {"BreathBox", "NitroxBox", "SCRBox", "BatBox"};
constexpr const char* kVO2Keys[] = {"VeryHigh", "High", "Medium", "Low"};

// A control without the property gives an invalid QVariant, which converts to false, so only
// marked pictures count.
bool isPicture(const QWidget* w) { return w->property("picture").toBool(); }

// Clamps instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
std::int16_t int16Of(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

} // namespace

TSr::TSr() : Form(platform::designedForm<Ui::TSr>())
{
    QWidget* w = window();
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    addComponent("WarnButton", &WarnButton);
    addComponent("InfoButton", &InfoButton);
    addComponent("ErrButton", &ErrButton);
    for (const Command& c : kCommands)
        if (auto* b = controlAs<QToolButton>(c.button))
            b->setIcon(QPixmap::fromImage(SpeedGlyph(c.button)));
    controlAs<QLabel>("BreathImage")->setPixmap(QPixmap::fromImage(BreathPicture()));
    controlAs<QLabel>("SCRImage")->setPixmap(QPixmap::fromImage(ScrPicture()));
    if (auto* bat = controlAs<platform::VerticalGauge>("Bat")) {
        bat->setForeColor(platform::rgb(0, 160, 0));
        bat->setBackColor(platform::rgb(220, 0, 0));
    }
    // The groups keep their room while their controls are hidden.
    for (QWidget* child : control("Client")->findChildren<QWidget*>()) {
        QSizePolicy policy = child->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        child->setSizePolicy(policy);
    }
    // No settings are there to show yet; ShowSettings reveals the groups that fit the model.
    for (const char* group : kGroups)
        SetControlsVisible(group, false);
    connectHandlers();
    FormCreate();
}

TSr::~TSr() = default;

void TSr::connectHandlers()
{
    auto both = [this](const char* button, const char* item, std::function<void()> run) {
        onClick(button, run);
        onClick(item, run);
    };
    both("ReadBtn", "ReadItem", [this] { ReadBtnClick(); });
    both("WriteBtn", "WriteItem", [this] { WriteBtnClick(); });
    both("WakeUpBtn", "WakeUpItem", [this] { WakeUpBtnClick(); });
    both("PrintBtn", "PrintItem", [this] { PrintBtnClick(); });
    onClick("ExitItem", [this] { ExitItemClick(); });
    onClick("InterfaceItem", [this] { InterfaceItemClick(); });
    onClick("Language", [this] { LanguageClick(); });
    onClick("Info1", [this] { Info1Click(); });
    onClick("UnitsMetric", [this] { UnitsClick(); });
    onClick("UnitsImperial", [this] { UnitsClick(); });
    onChange("ResScroller", [this] { ResScrollerChange(); });
    onChange("Lung", [this] { LungChange(); });
    onChange("ppo2Scroller", [this] { ppo2ScrollerChange(); });
    onChange("tIniO2", [this] { tIniO2Change(); });
    onChange("VO2Limit", [this] { VO2LimitChange(); });
    onChange("SensVO2", [this] { VO2Change(); });
    for (const char* v : {"V1", "V2", "V3", "V4"})
        onExit(v, [this] { RecalcEANs(); });
}

// The order matters: SrDesk must be loaded before its language and place are used, and the
// language switched before MultLang1Translated builds a text in it.
void TSr::FormCreate()
{
    Busy = false;
    LoadSrDesk();
    platform::LanguagePack::instance().switchTo(LanguageName(SrDesk.Language));
    MultLang1Translated();
    // The window's outer frame has the size the installer centres; it cannot be resized.
    setBounds(QRect(SrDesk.MainLeft, SrDesk.MainTop, kWidth, kHeight));
    // Comes after setBounds because Qt's size() leaves out the window frame: the inner size to
    // freeze is known only once the outer one is set.
    window()->setFixedSize(window()->size());
}

bool TSr::formCloseQuery() { return !Busy; }

// Place and language are gathered here, just before saving. The port selection needs no step,
// since InterfaceItemClick puts it into SrDesk as soon as it is chosen.
void TSr::formClose(platform::CloseAction&)
{
    const QRect place = bounds();
    SrDesk.MainLeft = int16Of(place.left());
    SrDesk.MainTop = int16Of(place.top());
    SrDesk.Language = static_cast<std::uint8_t>(LanguageIndex(platform::LanguagePack::instance().language()));
    SaveSrDesk();
}

std::string TSr::Text(std::string_view key) const { return platform::LanguagePack::instance().text(name(), key); }

void TSr::showError(const std::string& text)
{
    platform::TranslatedBoxes boxes(ErrButton);
    platform::showMessage(window(), text, platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

void TSr::showInformation(const std::string& text)
{
    platform::TranslatedBoxes boxes(InfoButton);
    platform::showMessage(window(), text, platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

// ---------------------------------------------------------------- desktop and history

void TSr::LoadSrDesk()
{
    const std::string path = ProgramFile(kSrDeskFileName);
    std::string reason;
    if (LoadSrDeskFile(path, SrDesk, &reason, TCate::PortCount()) == TSrDeskRead::Refused)
        showError(platform::systemTextTo1252(path + " is damaged (" + reason + "); the default settings are used."));
}

void TSr::SaveSrDesk()
{
    const std::string path = ProgramFile(kSrDeskFileName);
    std::string error;
    if (!SaveSrDeskFile(path, SrDesk, &error))
        showError(platform::systemTextTo1252("The settings could not be saved: " + error));
}

// Records lastSettings_, so it belongs after a successful read. A failed append is reported, but
// the settings on show stay as they are.
void TSr::AppendHistory()
{
    THistoryRec rec;
    rec.DateTime = HistoryDateTimeNow();
    rec.Settings = lastSettings_;
    std::string error;
    if (!AppendHistoryFile(ProgramFile(kHistoryFileName), rec, &error))
        showError(platform::systemTextTo1252("The read could not be added to " + std::string(kHistoryFileName) + ": " + error));
}

// ---------------------------------------------------------------- the settings shown

void TSr::SetControlsVisible(std::string_view container, bool visible)
{
    QWidget* box = control(container);
    if (!box)
        return;
    // Direct children are enough, since hiding a widget in Qt also hides what it contains.
    // Pictures are skipped and keep their state.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!isPicture(child))
            child->setVisible(visible);
}

// Fills the controls whatever the model and then shows only the groups that apply. Hidden controls
// therefore hold decoded values too, which controls() picks up; BuildWriteList leaves out what the
// model lacks.
void TSr::ShowSettings(const TComputerSettings& settings)
{
    const TSettingsView v = DecodeSettings(settings);
    setCaption(v.Caption);
    setItemIndex("Units", v.Controls.Units);
    setItemIndex("Buzzer", v.Controls.Buzzer);
    setPosition("ResScroller", v.Controls.ResScroller);
    setPosition("Lung", v.Controls.Lung);
    setPosition("ppo2Scroller", v.Controls.ppo2Scroller);
    setPosition("Bat", v.Battery);
    setText("Dives", std::to_string(v.Dives));
    setPosition("tIniO2", v.Controls.tIniO2);
    setPosition("VO2Limit", v.Controls.VO2Limit);
    setPosition("SensVO2", v.Controls.SensVO2);
    // Makes writing possible again after a successful write has switched it off.
    for (const char* name : {"WriteBtn", "WriteItem", "Units", "Buzzer"})
        setEnabled(name, true);
    SetControlsVisible("BatBox", true);
    SetControlsVisible("BreathBox", v.Model.Breath);
    SetControlsVisible("NitroxBox", v.Model.Nitrox);
    SetControlsVisible("SCRBox", v.Model.Scr);
    // Set after the groups, so the premix controls stay hidden on a model without Scr even where a
    // group has just been shown.
    for (const char* name : {"tIniO2Panel", "tIniO2", "ltIniO2"})
        setVisible(name, v.Model.Scr);
    if (v.Model.Scr)
        RecalcEANs();
    // BuildWriteList chooses its items by this byte, so it must belong to the settings on show.
    ModelByte = settings.b(1);
    // Called directly because setting a position the control already has need not raise a change,
    // and the texts must match in that case too.
    ResScrollerChange();
    LungChange();
    ppo2ScrollerChange();
    tIniO2Change();
    VO2LimitChange();
    VO2Change();
}

TSettingsControls TSr::controls() const
{
    TSettingsControls c;
    c.Units = std::max(0, itemIndex("Units"));
    c.Buzzer = std::max(0, itemIndex("Buzzer"));
    c.ResScroller = position("ResScroller");
    c.Lung = position("Lung");
    c.ppo2Scroller = position("ppo2Scroller");
    c.tIniO2 = position("tIniO2");
    c.VO2Limit = position("VO2Limit");
    c.SensVO2 = position("SensVO2");
    return c;
}

// The leading :: reaches the free function, which this member of the same name would otherwise
// hide.
std::vector<TWriteItem> TSr::BuildWriteList() const { return ::BuildWriteList(ModelByte, controls()); }

std::string TSr::EanText(std::string_view flowText) const { return ::EanText(flowText, position("VO2Limit")); }

// Of the values shown, the reserve text is the one that depends on the units; the scroll position
// itself does not change.
void TSr::UnitsClick() { ResScrollerChange(); }

void TSr::ResScrollerChange()
{
    setText("ResTxt", ReserveText(position("ResScroller"), std::max(0, itemIndex("Units"))));
}

void TSr::LungChange() { setText("BWNum", BreathNumberText(position("Lung"))); }

void TSr::ppo2ScrollerChange() { setText("ppO2Txt", Ppo2Text(position("ppo2Scroller"))); }

void TSr::tIniO2Change() { setText("tIniO2Panel", PremixResetText(position("tIniO2"))); }

void TSr::VO2LimitChange()
{
    const int p = std::clamp(position("VO2Limit"), 0, 3);
    setText("VO2panel", Text(kVO2Keys[p]) + " " + VO2RateText(p));
    // The O2 rate of this position enters the EAN formula, so the four results have to follow.
    RecalcEANs();
}

void TSr::VO2Change() { setText("SNum", SensitivityText(position("SensVO2"))); }

// Works out each EAN text from its own flow field and the shared VO2Limit position; an unreadable,
// zero or negative flow gives the placeholder.
void TSr::RecalcEANs()
{
    const char* const flows[] = {"V1", "V2", "V3", "V4"};
    const char* const results[] = {"EAN1", "EAN2", "EAN3", "EAN4"};
    for (int i = 0; i < 4; ++i)
        setText(results[i], EanText(text(flows[i])));
}

// VO2panel joins a translated word to a number, so it must be put together again after a language
// switch.
void TSr::MultLang1Translated() { VO2LimitChange(); }

// ---------------------------------------------------------------- menu commands

void TSr::ExitItemClick()
{
    if (!Busy)
        close();
}

void TSr::InterfaceItemClick()
{
    // dialogs_ is empty until the program block calls SetDialogs, and again once it starts taking
    // the forms down.
    if (Busy || !dialogs_.ComOpt)
        return;
    TComOpt& dlg = *dialogs_.ComOpt;
    dlg.ShowPortSel(SrDesk.PortSel);
    // The choice replaces the high nibble and the low one is kept: choosing COM2 turns 0x13 into
    // 0x23.
    if (dlg.showModal() == platform::kModalOk)
        SrDesk.PortSel = static_cast<std::uint8_t>((dlg.Chosen() << 4) | (SrDesk.PortSel & 0x0F));
}

void TSr::LanguageClick()
{
    if (Busy || !dialogs_.Options)
        return;
    TOptions& dlg = *dialogs_.Options;
    dlg.setItemIndex("LangSel", SrDesk.Language);
    if (dlg.showModal() != platform::kModalOk)
        return;
    // Clamped so that a missing selection becomes 0 and LanguageName gets an index within the
    // list.
    SrDesk.Language = static_cast<std::uint8_t>(std::clamp(dlg.itemIndex("LangSel"), 0, kLanguageCount - 1));
    platform::LanguagePack::instance().switchTo(LanguageName(SrDesk.Language));
    MultLang1Translated();
}

void TSr::Info1Click()
{
    if (!Busy && dialogs_.About)
        dialogs_.About->showModal();
}
