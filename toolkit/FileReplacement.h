#pragma once
// The one way files are written: new contents replace a file only once they are complete.
#include "FileDescriptor.h"

#include <filesystem>
#include <string>

// New contents for a file. A symbolic link is followed to the file it names. An existing file
// keeps its mode and, where the system allows, its owner; one that may not be written is left
// alone, as opening it for writing would. The bytes go to a new file beside the target, renamed
// over it only when all of them are written and flushed, so a failure leaves the old file as it
// was; where no new file may be made in the folder, or where the file has other hard links that
// a rename would part from it, the file is written in place.
class TFileReplacement {
public:
    explicit TFileReplacement(const std::filesystem::path& file);
    ~TFileReplacement(); // discards what was written unless committed
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // Why the file cannot be written (the system's reason); empty when Descriptor() is open.
    const std::string& Error() const { return error_; }
    // Where the contents are written, from its start.
    int Descriptor() const { return fd_.Get(); }
    // Flushes and puts the contents in place; returns the system's reason for a failure, else
    // an empty string. Only once.
    std::string Commit();

private:
    std::string Fail(int error);

    std::filesystem::path target_;
    std::filesystem::path temporary_; // empty when the target is written in place
    TFileDescriptor fd_;
    std::string error_;
};

// Replaces the contents of a file with the bytes, as TFileReplacement does. Returns an empty
// string on success, else the system's reason.
std::string WriteFileReplacing(const std::filesystem::path& file, const std::string& bytes);

// Writes all the bytes from the descriptor's position; returns errno, or 0.
int WriteAll(int fd, const std::string& bytes);
