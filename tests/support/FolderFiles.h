#pragma once
// Whole files of a test's folder, written and read back as bytes.

#include <QString>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

namespace fixture {

inline std::string pathIn(const QTemporaryDir& dir, const std::string& name)
{
    return dir.filePath(QString::fromStdString(name)).toStdString();
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file's bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace fixture
