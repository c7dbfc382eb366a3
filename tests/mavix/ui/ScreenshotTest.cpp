// Images of the dialogs for a person to look at, written beside the test programs
// (build/screenshots/dlg-<template>.png).
#include "mavix/core/ComputerTypes.h"
#include "mavix/ui/ColorDlgs.h"
#include "mavix/ui/ComputerTypesDlg.h"
#include "platform/ui/TestDriver.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::string shotPath(const char* name)
{
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

} // namespace

TEST(Screenshots, ComputerTypeDialogs)
{
    theComputerTypes = CComputerTypes();
    {
        CComputerTypesDlg dlg;
        platform::DialogDriver drv(dlg);
        drv.choose(1039, 7);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-209.png")));
    }
    {
        CComputerTypeDlg dlg;
        theComputerTypes.GetEntry(theComputerTypes.Find(244), dlg.m_entry);
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-210.png")));
    }
    {
        CComputerTreeDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-200.png")));
    }
}

// A label shows its '&' as a mnemonic only with a buddy; without one the '&' is drawn.
TEST(Screenshots, LabelMnemonicsAreNotDrawnAsAmpersands)
{
    auto check = [](platform::Dialog& dlg) {
        for (const QLabel* label : dlg.findChildren<QLabel*>()) {
            const QString text = label->text();
            if (text.contains(QLatin1Char('&')) && !text.contains(QLatin1String("&&"))) {
                EXPECT_NE(label->buddy(), nullptr)
                    << dlg.windowTitle().toStdString() << ": " << text.toStdString();
            }
        }
    };
    CProfileColorDlg d133;
    CTableColorDlg d135;
    CStatColorDlg d137;
    CComputerTypesDlg d209;
    CComputerTypeDlg d210;
    CComputerTreeDlg d200;
    for (platform::Dialog* dlg : std::initializer_list<platform::Dialog*>{
             &d133, &d135, &d137, &d209, &d210, &d200})
        check(*dlg);
}

TEST(Screenshots, ColourDialogs)
{
    {
        CProfileColorDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-133.png")));
    }
    {
        CTableColorDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-135.png")));
    }
    {
        CStatColorDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.saveImage(shotPath("dlg-137.png")));
    }
}
