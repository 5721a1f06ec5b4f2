#pragma once
// File names as the window's dialogs give them, made into the names the job layer takes.
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <filesystem>

inline std::filesystem::path LocalPath(const QString& file) {
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

// A name without an extension gets the dialog's default one.
inline QString WithExtension(const QString& file, const QString& extension) {
    return QFileInfo(file).suffix().isEmpty() ? file + "." + extension : file;
}
