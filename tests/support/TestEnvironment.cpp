// Linked into every test executable: each test runs headless, in one fixed time zone and
// with the C numeric locale, whether it is started by ctest or by hand.
#include <cstdlib>
#include <ctime>

namespace {

struct TestEnvironment {
    TestEnvironment()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("TZ", "Europe/Paris", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::tzset();
    }
};

const TestEnvironment environment;

} // namespace
