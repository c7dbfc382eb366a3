// Linked into test executables that draw or open windows: one application object lives
// for the whole test run. SUITE_TEST_WIDGETS picks a widgets application; otherwise a GUI
// application is enough for fonts and images.
#ifdef SUITE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

namespace {

class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "suite_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<TestApplication>(argc, argv);
        // Qt takes the user's locale; numbers in the C library stay in the C form.
        std::setlocale(LC_NUMERIC, "C");
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<TestApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const env =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
