#pragma once
// The colour picker and the three colour dialogs. Each dialog edits the working copy of
// its colour list in the settings; the feature that opened it copies the working copy
// into the current colours when the dialog ends with OK.
//
// Colour scheme files (*.cst) hold the eight profile colours in slot order, each a 32-bit
// little-endian 0x00BBGGRR value, 32 bytes and nothing else. Values are kept as read (a
// foreign file's high byte included) and drawn with the high byte masked.

#include "mavix/core/AppSettings.h"
#include "platform/ui/Dialog.h"

#include <string>
#include <string_view>

// The system colour dialog: constructed with an initial colour, read after OK.
class CGetColor {
public:
    explicit CGetColor(ColorRef initial, int flags = 0, QWidget* parent = nullptr);
    // kResultOk when a colour was chosen, else kResultCancel.
    int RunModal();
    ColorRef GetColor() const { return m_color; }

private:
    ColorRef m_color;
    QWidget* m_parent;
};

// The eight profile colours (template 133), with scheme files.
class CProfileColorDlg : public platform::Dialog {
public:
    enum { kSchemeBytes = 32 };

    explicit CProfileColorDlg(QWidget* parent = nullptr);

    // The slot of each radio button, in the order of the buttons.
    static int SlotOfIndex(int index);

    // Reads up to 8 colours from the start of a scheme file; slots past the end of a
    // shorter file keep their values. False when the file cannot be read.
    static bool LoadScheme(const std::string& path, ColorRef colors[8]);
    // The colours of a scheme file's bytes, as LoadScheme takes them; returns the number
    // of slots set.
    static int DecodeScheme(std::string_view bytes, ColorRef colors[8]);
    // Writes the 32 bytes of a scheme, atomically. False (with a reason) on failure.
    static bool SaveScheme(const std::string& path, const ColorRef colors[8],
                           std::string* error = nullptr);

    // Draws the previews (controls 1025 and 1141) for a control of the given size.
    static void DrawProfilePreview(platform::DrawContext& dc, int width, int height,
                                   const ColorRef colors[8]);
    static void DrawLanePreview(platform::DrawContext& dc, int width, int height,
                                const ColorRef colors[8]);

    static int s_index;  // the radio chosen last, for the program run

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;

private:
    void OnDefineColor();
    void OnDefault();
    void OnOpen();
    void OnSave();
};

// The colours of the no-decompression comparison chart (template 135).
class CTableColorDlg : public platform::Dialog {
public:
    explicit CTableColorDlg(QWidget* parent = nullptr);
    static int SlotOfIndex(int index);
    static void DrawPreview(platform::DrawContext& dc, int width, int height,
                            const ColorRef colors[8]);
    static int s_index;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;

private:
    void OnDefineColor();
    void OnDefault();
};

// The colours of the statistics bars (template 137).
class CStatColorDlg : public platform::Dialog {
public:
    explicit CStatColorDlg(QWidget* parent = nullptr);
    static int s_index;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;

private:
    void OnDefineColor();
    void OnDefault();
    void ShowSamples();
};
