#pragma once
// The settings window of SIRULWIN: it reads the dive computer's settings through the
// transfer dialog, shows them in its groups by the model's kind, lets the diver change
// them with scroll bars and radio groups and writes them back; it keeps every read in
// MemData.HST, its place, language and port in SR.DSK, and prints itself.

#include "platform/ui/Form.h"
#include "platform/ui/MessageTranslator.h"
#include "sirulwin/core/ComputerSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TTransferWin;
class TOptions;
class TComOpt;
class TAboutBox;

class TSr : public platform::Form {
public:
    static constexpr int kWidth = 432;
    static constexpr int kHeight = 537;

    // FormCreate runs: SR.DSK read, the language switched, the place taken.
    TSr();
    ~TSr() override;

    // The dialogs it runs, made by the program block after it.
    struct Dialogs {
        TTransferWin* Transfer = nullptr;
        TOptions* Options = nullptr;
        TComOpt* ComOpt = nullptr;
        TAboutBox* About = nullptr;
    };
    void SetDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }

    platform::MessageTranslator WarnButton{"Warning"};
    platform::MessageTranslator InfoButton{"Information"};
    platform::MessageTranslator ErrButton{"Error"};

    // A read or write runs; everything but the transfer dialog's Cancel waits for it.
    bool Busy = false;
    std::uint8_t ModelByte = 0;

    // --- operations ---
    // The whole exchange of one frame; true when the computer answered its command (the
    // bytes of a Read are then in LastSettings). Busy is cleared on every way out.
    bool Transfer(const std::vector<std::uint8_t>& frame);
    const TComputerSettings& LastSettings() const { return lastSettings_; }
    void ShowSettings(const TComputerSettings& settings);
    std::vector<TWriteItem> BuildWriteList() const;
    // The last read appended to MemData.HST; a failure is told.
    void AppendHistory();
    std::string EanText(std::string_view flowText) const;
    // Every control directly inside the container, pictures aside.
    void SetControlsVisible(std::string_view container, bool visible);
    void LoadSrDesk();
    void SaveSrDesk();
    // A text of this form's key in the current language.
    std::string Text(std::string_view key) const;

    // --- handlers ---
    void ReadBtnClick();
    void WriteBtnClick();
    void WakeUpBtnClick();
    void PrintBtnClick();
    void ExitItemClick();
    void InterfaceItemClick();
    void LanguageClick();
    void Info1Click();
    void UnitsClick();
    void ResScrollerChange();
    void LungChange();
    void ppo2ScrollerChange();
    void tIniO2Change();
    void VO2LimitChange();
    void VO2Change();
    void RecalcEANs();
    void MultLang1Translated();

protected:
    bool formCloseQuery() override;
    void formClose(platform::CloseAction& action) override;

private:
    void FormCreate();
    void connectHandlers();
    TSettingsControls controls() const;
    void showError(const std::string& text);
    void showInformation(const std::string& text);

    Dialogs dialogs_;
    TComputerSettings lastSettings_;
};
