#include "presko/Form1.h"

#include "presko/Controls.h"
#include "presko/NumberText.h"
#include "presko/Twips.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <cmath>

namespace presko {

namespace {

// The window's client area in twips: the outer size of 4860 x 4770 less the 45-twip
// border on each side. The caption bar is the window manager's and lies outside it, so
// the lowest text box stays whole.
constexpr int clientWidthTwips = 4860 - 2 * 45;
constexpr int clientHeightTwips = 4770 - 2 * 45;

// A scroll bar's value range until the form sets its own.
constexpr int defaultScrollMax = 32767;

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("La Loi de Presko"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(twipsToPixels(clientWidthTwips), twipsToPixels(clientHeightTwips));

    // Drawn on the form itself, so under every windowed control.
    Shape1 = new ShapeOutline(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    placeTwips(Shape1, 120, 240, 1095, 2655);

    Image1 = new ImageBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    placeTwips(Image1, 1800, 2040, 2685, 840);
    Image1->setPicture(thermometerPicture(Image1->size()));

    Label1 = makeLabel("Label1", 1920, 240, 1095, 495, QStringLiteral("Pression abs. en bars:"));
    Label2 = makeLabel("Label2", 1920, 840, 1215, 495, QStringLiteral("Volume"));
    Label3 = makeLabel("Label3", 1920, 1320, 1215, 495, QStringLiteral("Température:"));
    Label4 = makeLabel("Label4", 120, 3120, 2895, 255,
                       QStringLiteral("Profondeur (ne pas changer la temp.:"));

    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBackColor(QColor(255, 192, 128));
    Picture1->setTwipsGeometry(120, 240, 1095, 2655);
    Picture1->setPicture(gasPicture(Picture1->size(), Picture1->backColor()));

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    placeTwips(VScroll1, 1320, 240, 375, 2655);
    VScroll1->setRange(0, defaultScrollMax);
    VScroll1->setSingleStep(10);
    VScroll1->setPageStep(100);

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    placeTwips(HScroll1, 2880, 1680, 855, 255);
    HScroll1->setRange(280, 340);
    HScroll1->setPageStep(5);
    HScroll1->setSingleStep(1);
    HScroll1->setValue(referenceKelvin);

    // A bar's value changes on an arrow, a click in its track or the release of its thumb,
    // not while the thumb is dragged.
    VScroll1->setTracking(false);
    HScroll1->setTracking(false);

    Textpression = makeTextBox("Textpression", 3000, 240, 855, 375, QString(), true);
    Textlitres = makeTextBox("Textlitres", 3000, 720, 855, 375, QString(), true);
    Texttemperature = makeTextBox("Texttemperature", 3000, 1200, 855, 375,
                                  QStringLiteral("20"), true);
    Textprofondeur = makeTextBox("Textprofondeur", 2880, 3000, 1095, 375, QStringLiteral("0"),
                                 false);
    Text1 = makeTextBox("Text1", 120, 3720, 1215, 375, QStringLiteral("Text1"), false);
    Text2 = makeTextBox("Text2", 120, 4320, 1215, 285, QStringLiteral("Text2"), false);

    // valueChanged comes only from an actual change of value, by the user or by the code.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });

    Form_Load();
}

QLineEdit* Form1::makeTextBox(const char* name, int left, int top, int width, int height,
                              const QString& text, bool readOnly)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    placeTwips(box, left, top, width, height);
    box->setReadOnly(readOnly);
    setText(box, text);
    return box;
}

QLabel* Form1::makeLabel(const char* name, int left, int top, int width, int height,
                         const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    placeTwips(label, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// A new text shows from its start, as a text box does after its text is set.
void Form1::setText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

void Form1::Form_Load()
{
    maxivscroll1 = 2715;
    VScroll1->setMaximum(maxivscroll1.toInt());

    toppicture1 = 240;
    heightpicture1 = 2655;
    total = toppicture1.toInt() + heightpicture1.toInt();

    Picture1->setTopTwips(toppicture1.toFloat());
    Picture1->setHeightTwips(heightpicture1.toFloat() - toppicture1.toFloat());

    // From 0 to 2415: the change runs VScroll1_Change.
    VScroll1->setValue(static_cast<int>(std::lround(Picture1->heightTwips())));
}

void Form1::HScroll1_Change()
{
    setText(Texttemperature, wholeText(HScroll1->value() - 273));
    VScroll1_Change();
}

void Form1::VScroll1_Change()
{
    heightpicture1 = VScroll1->value();
    toppicture1 = total.toInt() - heightpicture1.toInt();
    Picture1->setTopTwips(toppicture1.toFloat());
    Picture1->setHeightTwips(heightpicture1.toFloat());

    volume = static_cast<double>(VScroll1->value()) / maxivscroll1.toDouble();
    setText(Textlitres, realText(volume.toDouble()));

    temperature = Texttemperature->text();

    // Pressure follows the absolute temperature; at 0 volume the last pressure stays.
    if (volume.toDouble() > 0) {
        const double kelvin = HScroll1->value();
        pression = (kelvin / referenceKelvin) / volume.toDouble();
    }

    if (pression.isValid()) {
        setText(Textpression, realText(pression.toDouble()));
        setText(Textprofondeur, realText(10 * (pression.toDouble() - 1)));
    }

    setText(Text1, singleText(Picture1->heightTwips()));
    setText(Text2, singleText(Picture1->topTwips()));
}

} // namespace presko
