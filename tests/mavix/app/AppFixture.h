/*
 * Runs the whole application inside a test: each test gets its own temporary program folder, and
 * start() passes arguments to theApp and runs InitInstance with a test frame and view. The
 * application works on globals (theApp, theLogbook, theLogbookIo, theDoc, theSettings), so SetUp
 * resets several of them and TearDown takes the windows down before the script and the folder go.
 * INI values and logbook files have to be written before start(), and answers queued in script
 * before the step that raises the box.
 */
#pragma once
// Mavix started in a temporary program folder (its INI file, tips file and logbooks),
// with a frame that shows the splash window as the main frame does and a view with one
// text field, and every box and dialog answered by a script.

#include "mavix/app/AddWarningDlg.h"
#include "mavix/app/MavixApp.h"
#include "mavix/app/MavixDoc.h"
#include "mavix/app/SplashWnd.h"
#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "mavix/share/ExampleLogbook.h"
#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"
#include "platform/base/Paths.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TestFrame : public platform::SdiFrame {
public:
    bool onCreate() override
    {
        CSplashWnd::ShowSplashScreen(this);
        return true;
    }
};

class TestView : public platform::SdiView {
public:
    TestView() : edit_(new QLineEdit) {}
    QWidget* widget() override { return edit_; }
    void onInitialUpdate() override { ++initialUpdates; }
    QLineEdit* edit() const { return edit_; }
    int initialUpdates = 0;

private:
    QLineEdit* edit_;
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        platform::setProgramDir(folder());
        theLogbookIo.New();
        theDoc = nullptr;
        theOpenRequest = 0;
        theOpenRequestPath.clear();
        CMavixApp::SetFrameParts([] { return std::make_unique<TestFrame>(); },
                                 [this](platform::SdiFrame&) {
                                     // Each start that builds a view through this function
                                     // replaces the pointer, so a test has to read view after its
                                     // latest start.
                                     view = new TestView;
                                     return view;
                                 });
        theApp.setArguments({});
        script = std::make_unique<platform::UiScript>();
    }

    void TearDown() override
    {
        theApp.destroyWindows();
        if (CSplashWnd* splash = CSplashWnd::Current())
            splash->HideSplashScreen();
        // Objects released with deleteLater wait for an event loop, and none runs between tests.
        // Sending the deferred deletes by hand ends them here, before the script goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        script.reset();
        theLogbook.SetMessages(nullptr);
        platform::setProgramDir("");
        platform::setCurrentProfile("");
    }

    std::string folder() const { return dir_.path().toStdString(); }
    std::string path(const std::string& name) const { return folder() + "/" + name; }
    std::string iniPath() const { return path("Mavix.ini"); }

    void ini(const std::string& section, const std::string& key, const std::string& value)
    {
        ASSERT_TRUE(platform::IniProfile(iniPath()).writeString(section, key, value));
    }
    std::string iniValue(const std::string& section, const std::string& key)
    {
        // The default tells a key that is absent from one with an empty value.
        return platform::IniProfile(iniPath()).getString(section, key, "<none>");
    }
    // No warning and no tip at start.
    void quietStart()
    {
        // The two switches work in opposite senses: 0 turns the warning off, 1 turns the tips off.
        ini("Ansicht", "Warnfenster", "0");
        ini("Tip", "StartUp", "1");
    }
    // The example logbook (6 dives) at the path.
    std::string exampleLogbook(const std::string& name)
    {
        std::string error;
        const std::string p = path(name);
        // An ASSERT would not compile in a function that returns a value, so a failed write is
        // only recorded and the path is returned all the same.
        EXPECT_TRUE(WriteExampleLogbook(p, &error)) << error;
        // The store is emptied, so that a count of 6 dives later on can only come from reading the
        // file.
        theLogbookIo.New();
        return p;
    }
    bool start(std::vector<std::string> args = {})
    {
        theApp.setArguments(std::move(args));
        return theApp.InitInstance();
    }
    std::string title() const
    {
        return theApp.mainFrame() ? theApp.mainFrame()->windowTitle().toStdString() : "<no frame>";
    }

    std::unique_ptr<platform::UiScript> script;
    TestView* view = nullptr;

private:
    QTemporaryDir dir_;
};
