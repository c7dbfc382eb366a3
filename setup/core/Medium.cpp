/*
 * Turns a build folder into an installation medium. MakeMedium first looks up every source and
 * stops before writing if one is missing; then it compresses the files one by one and copies the
 * installer last. A read or write error midway leaves the files already written in place and
 * listed in the result, with ok still false.
 */
#include "setup/core/Medium.h"

#include "setup/core/InstallSteps.h"

#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"
#include "platform/setup/LzFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

// In the order of kInstallFiles, with the same install names; a file added to one list belongs in
// the other too.
const std::vector<TMediumSource> kMediumSources = {
    {"KOVENWIN.EXE", "kovenwin"},       {"KOVENWIN.LAN", "KOVENWIN.LAN"}, {"KOVENWIN.BMP", "KOVENWIN.BMP"},
    {"KVASC.TAB", "KVASC.TAB"},         {"KVDOTOX.TAB", "KVDOTOX.TAB"},   {"KVEPS.TAB", "KVEPS.TAB"},
    {"KVFIKT.TAB", "KVFIKT.TAB"},       {"KVREAL.TAB", "KVREAL.TAB"},     {"SIRULWIN.EXE", "sirulwin"},
    {"SIRULWIN.BMP", "SIRULWIN.BMP"},   {"EXAMPLE.LOG", "EXAMPLE.LOG"},   {"README.TXT", "README.TXT"},
};

namespace {

// Makes a written program executable for whoever may read it.
bool makeExecutable(const std::string& path, std::string& error)
{
    // The umask can only be read by setting it, so it is put back at once. With 022 the program
    // gets 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(path.c_str(), 0777 & ~mask) == 0)
        return true;
    error = "cannot make " + path + " executable";
    return false;
}

} // namespace

TMediumResult MakeMedium(const std::string& buildFolder, const std::string& setupProgram,
                         const std::string& outFolder)
{
    TMediumResult result;
    std::vector<std::string> sources;
    for (const TMediumSource& source : kMediumSources) {
        auto found = platform::findFileNoCase(buildFolder, source.buildName);
        if (!found)
            result.missing.push_back(source.buildName);
        // A missing source still adds an empty path, which keeps sources in step with
        // kMediumSources for the loop below.
        sources.push_back(found.value_or(""));
    }
    if (!platform::fileExists(setupProgram))
        result.missing.push_back(setupProgram);
    if (!result.missing.empty())
        return result;

    std::error_code ec;
    std::filesystem::create_directories(outFolder, ec);
    if (ec) {
        result.error = "cannot create " + outFolder + ": " + ec.message();
        return result;
    }
    for (std::size_t i = 0; i < kMediumSources.size(); ++i) {
        const std::string installName = kMediumSources[i].installName;
        std::string bytes, packed;
        // The medium name loses the last character, so it is handed to the compression: 'E' for
        // "KOVENWIN.EXE". An error text that is still empty afterwards is taken to mean that the
        // compression refused the size.
        if (!platform::readWholeFile(sources[i], bytes, &result.error) ||
            !platform::lzCompress(bytes, static_cast<unsigned char>(installName.back()), packed)) {
            if (result.error.empty())
                result.error = sources[i] + " is too large for the medium";
            return result;
        }
        const std::string target = platform::joinPath(outFolder, MediumName(installName));
        if (!platform::writeFileAtomic(target, packed, &result.error))
            return result;
        result.written.push_back(target);
    }
    // Copied uncompressed under its plain name, since it has to run from the medium.
    std::string program;
    const std::string target = platform::joinPath(outFolder, kSetupProgram);
    if (!platform::readWholeFile(setupProgram, program, &result.error) ||
        !platform::writeFileAtomic(target, program, &result.error) || !makeExecutable(target, result.error))
        return result;
    result.written.push_back(target);
    result.ok = true;
    return result;
}
