#pragma once
// A file replaced as TFileReplacement does, as a device for Qt's writers (QImage::save,
// QPdfWriter). Failures are thrown as the messages the user sees.
#include "FileReplacement.h"

#include <QFile>

#include <filesystem>

class TReplacingFile {
public:
    // Throws "Cannot create file "NAME". REASON" when the file cannot be written.
    explicit TReplacingFile(const std::filesystem::path& file);
    // Where the contents go.
    QFileDevice& Device() { return device_; }
    // Puts the contents in place; throws "Cannot write file "NAME". REASON" when the writing
    // failed or the file could not be replaced. What was not committed is discarded.
    void Commit();

private:
    std::filesystem::path file_;
    TFileReplacement replacement_;
    QFile device_;
};
