/*
 * Reads the job file into a record and up to four fonts, and builds the bytes that saving writes.
 * ReadJobFile opens the file without waiting and checks the open descriptor with fstat. It reads
 * at most the file's fixed size, then copies the record's beginning and each complete font.
 * JobFileBytes puts the record's bytes first and each font's 60 bytes after them.
 */
#include "JobFile.h"

#include "FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::string Reason(int error) {
    // The system's text for the error number is the reason shown in messages.
    return std::strerror(error);
}

// What stands in the way of reading a job file that is not a regular file.
std::string NotRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? Reason(EISDIR) : "Not a regular file";
}

} // namespace

TJobFileContents ReadJobFile(const std::filesystem::path& file) {
    TJobFileContents contents;
    // Without O_NONBLOCK a named pipe of that name would hold the program until someone wrote.
    TFileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) {
        // A missing file leaves Unreadable empty and Opened false, so the caller falls back to its
        // defaults.
        if (errno != ENOENT) contents.Unreadable = Reason(errno);
        return contents;
    }
    struct stat st;
    // The descriptor already open is checked, not the path again, so the checked file is the one
    // that gets read.
    if (::fstat(fd.Get(), &st) != 0) {
        contents.Unreadable = Reason(errno);
        return contents;
    }
    if (!S_ISREG(st.st_mode)) {
        contents.Unreadable = NotRegularReason(st.st_mode);
        return contents;
    }
    std::string bytes(JobFileSize, '\0');
    std::size_t size = 0;
    // read may return fewer bytes than asked, so the loop goes on until the buffer is full or the
    // file ends.
    while (size < bytes.size()) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            contents.Unreadable = Reason(errno);
            return contents;
        }
        if (n == 0) break;
        size += std::size_t(n);
    }
    // An empty file also counts as opened: its record is all zero and FontsRead is 0.
    contents.Opened = true;
    // A short file fills the record's beginning; the rest stays zero.
    std::memcpy(&contents.Record, bytes.data(), std::min(size, sizeof contents.Record));
    for (std::size_t i = 0; i < JobFontCount; ++i) {
        const std::size_t offset = sizeof contents.Record + i * LogFontSize;
        // A font counts only if all its bytes were read. An 800-byte file holds fonts 0 (ending at
        // 708) and 1 (ending at 768), but font 2 would end at 828, so FontsRead is 2.
        if (size < offset + LogFontSize) break;
        LogFontBytes font;
        std::memcpy(font.data(), bytes.data() + offset, font.size());
        contents.Fonts[i] = LogFontFromBytes(font);
        ++contents.FontsRead;
    }
    return contents;
}

std::string JobFileBytes(const LabelJobSettings& record,
                         const std::array<LOGFONTA, JobFontCount>& fonts) {
    // The record goes out byte for byte as it lies in memory, the gaps between fields included.
    std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
    for (const auto& font : fonts) {
        const LogFontBytes b = LogFontToBytes(font);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    return bytes;
}
