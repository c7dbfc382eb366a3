#include "platform/base/FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace platform {

namespace {

void setError(std::string* error, const QString& text)
{
    if (error)
        *error = text.toStdString();
}

void syncFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool readWholeFile(const std::string& path, std::string& bytes, std::string* error)
{
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        setError(error, QStringLiteral("cannot open %1").arg(QString::fromStdString(path)));
        return false;
    }
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        bytes.clear();
        setError(error, QStringLiteral("cannot read %1").arg(QString::fromStdString(path)));
        return false;
    }
    return true;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error)
{
    const QString qpath = QString::fromStdString(path);
    QSaveFile file(qpath);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.flush() || ::fsync(file.handle()) != 0) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    syncFolderOf(qpath);
    return true;
}

bool writeFilesAtomic(const std::vector<FileBytes>& files, std::string* error, std::size_t* failedIndex)
{
    std::vector<std::unique_ptr<QSaveFile>> pending;
    pending.reserve(files.size());
    auto fail = [&](std::size_t index, const QString& reason) {
        setError(error, reason);
        if (failedIndex)
            *failedIndex = index;
        for (auto& file : pending)
            file->cancelWriting();
        return false;
    };
    // Every file whole on the disk first ...
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto file = std::make_unique<QSaveFile>(QString::fromStdString(files[i].path));
        if (!file->open(QIODevice::WriteOnly))
            return fail(i, file->errorString());
        pending.push_back(std::move(file));
        QSaveFile& f = *pending.back();
        const std::string_view bytes = files[i].bytes;
        if (f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !f.flush()
            || ::fsync(f.handle()) != 0)
            return fail(i, f.errorString());
    }
    // ... then renamed into place.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i]->commit()) {
            const QString reason = pending[i]->errorString();
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i + 1));
            return fail(i, reason);
        }
        syncFolderOf(QString::fromStdString(files[i].path));
    }
    return true;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace platform
