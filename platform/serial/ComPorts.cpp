/*
 * Turns a COM number into a device path, and an open failure into a one-line French message.
 * comDevice looks in the override table first, then in the environment, then in the fixed ranges.
 * comPortCount goes through comDevice too, so an override or a variable also changes the number of
 * ports found. The override table is shared state guarded by g_mutex.
 */
#include "platform/serial/ComPorts.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex g_mutex;
std::map<int, std::string> g_overrides;

// The login name of the user, for the command that adds it to the group.
std::string userName()
{
    passwd pw{};
    passwd* found = nullptr;
    char buffer[1024];
    // The entry's strings lie in the local buffer, so the name is copied into the returned string
    // before the buffer goes.
    if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return found->pw_name;
    if (const char* name = std::getenv("USER"); name && *name)
        return name;
    return "<utilisateur>";
}

} // namespace

std::string comVariable(int comNumber)
{
    return "SUITE_COM" + std::to_string(comNumber);
}

std::string comDevice(int comNumber)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_overrides.find(comNumber);
        if (it != g_overrides.end())
            return it->second;
    }
    // An empty variable counts as unset and falls through to the fixed ranges.
    if (const char* named = std::getenv(comVariable(comNumber).c_str()); named && *named)
        return named;
    if (comNumber >= 1 && comNumber <= 4)
        return "/dev/ttyS" + std::to_string(comNumber - 1);
    if (comNumber >= 5 && comNumber <= 9)
        return "/dev/ttyUSB" + std::to_string(comNumber - 5);
    // Reached by numbers outside 1 to 9, such as 0 or 10, that have neither an override nor a
    // variable.
    return {};
}

void setComDevice(int comNumber, const std::string& device)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (device.empty())
        g_overrides.erase(comNumber);
    else
        g_overrides[comNumber] = device;
}

int comPortCount()
{
    // Searching downwards means gaps are counted: with only /dev/ttyUSB0 present the result is 5.
    // The device merely has to exist; it is not opened.
    for (int n = kMaxComPorts; n >= 1; --n) {
        const std::string device = comDevice(n);
        struct stat st {};
        if (!device.empty() && ::stat(device.c_str(), &st) == 0)
            return n;
    }
    return 0;
}

std::string serialOpenReason(int error, const std::string& device, int comNumber)
{
    const std::string variable = comVariable(comNumber);
    if (device.empty())
        return "COM" + std::to_string(comNumber) +
               " ne correspond \xE0 aucun p\xE9riph\xE9rique: la variable d'environnement " +
               variable + " peut en nommer un (par exemple /dev/ttyACM0).";
    std::string reason;
    switch (error) {
    case EACCES:
    case EPERM:
        reason = "acc\xE8s refus\xE9. L'utilisateur doit appartenir au groupe dialout: "
                 "sudo adduser " +
                 userName() + " dialout, puis fermer la session et se reconnecter.";
        break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        // The literal is split after \xE2 because a hex escape takes in every hex digit that
        // follows, and the b of the next letters is one.
        reason = "p\xE9riph\xE9rique absent (c\xE2" "ble ou adaptateur USB branch\xE9?). La "
                 "variable d'environnement " +
                 variable + " peut nommer un autre p\xE9riph\xE9rique (par exemple /dev/ttyACM0).";
        break;
    case EBUSY:
        reason = "p\xE9riph\xE9rique occup\xE9 par un autre programme.";
        break;
    case ENOTTY:
        reason = "ce n'est pas un port s\xE9rie.";
        break;
    default:
        reason = std::string("ouverture impossible (") + std::strerror(error) + ").";
        break;
    }
    return device + ": " + reason;
}

} // namespace platform
