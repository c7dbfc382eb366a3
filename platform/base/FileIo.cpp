#include "platform/base/FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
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

bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace platform
