// The desktop's data folder points into a temporary folder before anything registers a
// file type, and is removed when the test run ends.
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& dataHome()
{
    static const std::string folder =
        QDir::tempPath().toStdString() + "/test_mavix_app_xdg_" + std::to_string(::getpid());
    return folder;
}

struct XdgDataHome {
    XdgDataHome() { ::setenv("XDG_DATA_HOME", dataHome().c_str(), 1); }
};

const XdgDataHome xdgDataHome;

class XdgCleanup : public ::testing::Environment {
public:
    void TearDown() override { QDir(QString::fromStdString(dataHome())).removeRecursively(); }
};

[[maybe_unused]] ::testing::Environment* const env =
    ::testing::AddGlobalTestEnvironment(new XdgCleanup);

} // namespace
