// Widgets need an application object; one lives for the whole test run. The desktop's
// data folder points into a temporary folder before anything registers a file type.
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class WidgetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        data_ = QDir::tempPath().toStdString() + "/test_mavix_app_xdg_" +
                                 std::to_string(QCoreApplication::applicationPid());
        ::setenv("XDG_DATA_HOME", data_.c_str(), 1);
        static int argc = 1;
        static char name[] = "test_mavix_app";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }
    void TearDown() override
    {
        app_.reset();
        QDir(QString::fromStdString(data_)).removeRecursively();
    }

private:
    std::string data_;
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const env =
    ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

} // namespace
