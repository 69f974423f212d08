#pragma once
// What the asset generators share: their one argument, the program folder, and the PNG files
// they write into it.

#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <cstdio>

// The program folder of "<tool> <program folder>"; empty, after telling the usage, for any
// other command line.
inline QString ProgramFolderArgument(int argc, char** argv, const char* tool)
{
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s <program folder>\n", tool);
        return {};
    }
    return QString::fromLocal8Bit(argv[1]);
}

// Writes the image as "<folder>/<name>" in that format (PNG unless told), the folder made
// when missing; a failure is told.
inline bool SavePng(const QImage& image, const QString& folder, const QString& name, const char* tool,
                    const char* format = "PNG")
{
    const QString path = folder + u'/' + name;
    if (!QDir().mkpath(folder) || !image.save(path, format)) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, qPrintable(path));
        return false;
    }
    return true;
}

// Writes the bytes as the file at path, whole or not at all; a failure is told.
inline bool SaveBytes(const QString& path, const QByteArray& bytes, const char* tool)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, qPrintable(path));
        return false;
    }
    return true;
}
