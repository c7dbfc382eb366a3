/*
 * Fills the small dialogs from code where their designed forms leave something to the run: the
 * port list, the pictures and the splash screen's timer. TComOpt's list index is also the port
 * number, with AUTO at 0, so the order in which entries are added must stay.
 */
#include "sirulwin/app/SmallForms.h"

#include "kovenwin/Cate/Cate.h"
#include "sirulwin/res/SirulPictures.h"

#include "ui_TAboutBox.h"
#include "ui_TComOpt.h"
#include "ui_TOptions.h"
#include "ui_TSplashScreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

TOptions::TOptions() : Form(platform::designedForm<Ui::TOptions>()) {}

TComOpt::TComOpt() : Form(platform::designedForm<Ui::TComOpt>())
{
    addItem("ComPort", "AUTO");
    const int count = std::clamp(TCate::PortCount(), 0, 9);
    for (int n = 1; n <= count; ++n)
        addItem("ComPort", "COM" + std::to_string(n));
}

void TComOpt::ShowPortSel(std::uint8_t portSel)
{
    // 0x30 gives index 3, COM3, if the list is that long; otherwise AUTO is shown.
    const int chosen = portSel >> 4;
    setItemIndex("ComPort", chosen < itemCount("ComPort") ? chosen : 0);
}

// A negative index, as when no entry is chosen, counts as AUTO.
int TComOpt::Chosen() const { return std::max(0, itemIndex("ComPort")); }

TAboutBox::TAboutBox() : Form(platform::designedForm<Ui::TAboutBox>())
{
    controlAs<QLabel>("ProgramIcon")
        ->setPixmap(QPixmap::fromImage(SplashPicture().scaled(160, 111, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

TSplashScreen::TSplashScreen(const QImage& picture) : Form(platform::designedForm<Ui::TSplashScreen>()), Timer1(3000)
{
    window()->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window()->setFixedSize(kWidth, kHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window()->move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
    controlAs<QLabel>("Title")->setPixmap(QPixmap::fromImage(picture));
    Timer1.onTimer([this] { Timer1Timer(); });
}

// Started on showing rather than in the constructor, so the 3 seconds count from when the picture
// appears.
void TSplashScreen::formShow() { Timer1.setEnabled(true); }

void TSplashScreen::formClose(platform::CloseAction&) { Timer1.setEnabled(false); }

void TSplashScreen::Timer1Timer()
{
    Timer1.setEnabled(false);
    close();
}
