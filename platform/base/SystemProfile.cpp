/*
 * Works out the profile path on each call, an override set under the mutex winning over the
 * environment.
 */
#include "platform/base/SystemProfile.h"

#include <cstdlib>
#include <mutex>

namespace platform {

void forgetDateFormats();  // DateFormat.cpp

namespace {

std::mutex g_mutex;
std::string g_path;

} // namespace

std::string systemProfilePath()
{
    {
        const std::lock_guard lock(g_mutex);
        if (!g_path.empty())
            return g_path;
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && config[0] == '/') {
        folder = config;
    } else {
        // With HOME unset or empty the path becomes relative to the current folder.
        const char* home = std::getenv("HOME");
        folder = std::string(home && home[0] ? home : ".") + "/.config";
    }
    return folder + "/DiveSuite/system.ini";
}

void setSystemProfilePath(const std::string& path)
{
    {
        const std::lock_guard lock(g_mutex);
        g_path = path;
    }
    // Called after the lock is released, because the mutex is not recursive and systemProfilePath
    // takes it too.
    forgetDateFormats();
}

} // namespace platform
