/*
 * Sets up the program's small windows from their designed forms and finds the picture they can
 * show. ProgramPicturePath supplies a path, and the caller loads it and handles a file that is
 * absent.
 */
#include "kovenwin/app/SmallForms.h"

#include "kovenwin/core/ProgramState.h"
#include "platform/base/Paths.h"

#include "ui_TAboutBox.h"
#include "ui_TOptions.h"
#include "ui_TSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

TSplash::TSplash() : Form(platform::designedForm<Ui::TSplash>())
{
    window()->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint |
                             Qt::WindowStaysOnTopHint);
    window()->setFixedSize(480, 300);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        // Half of 480 x 300 is 240 x 150, so this puts the window's middle on the screen's.
        window()->move(area.center() - QPoint(240, 150));
    }
}

void TSplash::ShowPicture(const QImage& picture)
{
    controlAs<QLabel>("Image")->setPixmap(QPixmap::fromImage(picture));
    show();
    // Painted at once, since the splash appears before the event loop runs.
    window()->repaint();
}

TAboutBox::TAboutBox() : Form(platform::designedForm<Ui::TAboutBox>()) {}

void TAboutBox::LoadPicture(const std::string& path)
{
    QImage picture(QString::fromStdString(path));
    // An unreadable file leaves the label as it was.
    if (!picture.isNull())
        controlAs<QLabel>("ProgramIcon")->setPixmap(QPixmap::fromImage(picture));
}

TOptions::TOptions() : Form(platform::designedForm<Ui::TOptions>()) {}

std::string ProgramPicturePath()
{
    std::string dir = ProgramDir.empty() ? platform::programDir() : ProgramDir;
    auto found = platform::findFileNoCase(dir, "KovenWin.BMP");
    // With no match the plain path is returned, so a result does not prove that the file exists.
    return found ? *found : platform::joinPath(dir, "KovenWin.BMP");
}
