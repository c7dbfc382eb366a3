#pragma once
// The only window of Presko: a gas column compressed with the volume bar and warmed with
// the temperature bar; the form shows volume, absolute pressure and the matching depth.

#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace presko {

class ImageBox;
class PictureBox;
class ShapeOutline;

class Form1 : public QWidget {
    Q_OBJECT

public:
    // Builds the controls and loads the form (Form_Load runs once, here).
    explicit Form1(QWidget* parent = nullptr);

    // The temperature in kelvin at which full volume gives 1 bar; the bar starts there.
    static constexpr int referenceKelvin = 293;

    // The controls, by the names the program gives them.
    ShapeOutline* Shape1 = nullptr;
    ImageBox* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    PictureBox* Picture1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLineEdit* Textpression = nullptr;
    QLineEdit* Textlitres = nullptr;
    QLineEdit* Texttemperature = nullptr;
    QLineEdit* Textprofondeur = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;

private:
    void Form_Load();
    void HScroll1_Change();
    void VScroll1_Change();

    QLineEdit* makeTextBox(const char* name, int left, int top, int width, int height,
                           const QString& text, bool readOnly);
    QLabel* makeLabel(const char* name, int left, int top, int width, int height,
                      const QString& caption);
    static void setText(QLineEdit* box, const QString& text);

    // Variables of the form; each starts empty and holds what it was last given.
    QVariant maxivscroll1;
    QVariant toppicture1;
    QVariant heightpicture1;
    QVariant total;
    QVariant volume;
    QVariant temperature;
    QVariant pression;
};

} // namespace presko
