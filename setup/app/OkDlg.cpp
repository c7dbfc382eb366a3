/*
 * Fills the closing window from the caller's arguments, centres it on the primary screen and runs
 * it modal; the constructor has already fixed its size.
 */
#include "setup/app/OkDlg.h"

#include "platform/base/Paths.h"

#include "ui_TOkDlg.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

TOkDlg::TOkDlg() : Form(platform::designedForm<Ui::TOkDlg>())
{
    window()->setFixedSize(window()->size());
}

int TOkDlg::ShowResult(const std::string& caption, const std::string& success, const std::string& readme,
                       const std::string& folder)
{
    setCaption(caption);
    setText("Success", success);
    setText("Readme", readme);
    // The picture is optional: a missing file or one that QImage cannot decode leaves the label as
    // it was, and the window still opens.
    if (auto picture = platform::findFileNoCase(folder, "KOVENWIN.BMP")) {
        const QImage image(QFile::decodeName(QByteArray::fromStdString(*picture)));
        if (!image.isNull())
            controlAs<QLabel>("Image")->setPixmap(QPixmap::fromImage(image));
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window()->move(screen->geometry().center() - window()->rect().center());
    return showModal();
}
