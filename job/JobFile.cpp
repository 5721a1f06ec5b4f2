#include "JobFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

constexpr const char* NotRegularFile = "Not a regular file";

// What stands in the way of reading or writing a job file that is not a regular file.
std::string NotRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? Reason(EISDIR) : NotRegularFile;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now, so that a failure to close (a late write error) is seen; returns errno or 0.
    int Close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes all the bytes from the descriptor's position; returns errno, or 0.
int WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += std::size_t(n);
    }
    return 0;
}

// The file that a chain of symbolic links ends at, which need not exist yet. Only the last
// component matters: the system follows links in the folders on the way itself.
std::filesystem::path FollowLinks(std::filesystem::path file, int& error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
        std::string target(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(file.c_str(), target.data(), target.size());
        if (n < 0) {
            error = errno;
            return file;
        }
        target.resize(std::size_t(n));
        file = std::filesystem::path(target).is_absolute() ? std::filesystem::path(target)
                                                           : file.parent_path() / target;
    }
    error = ELOOP;
    return file;
}

// The design's way: the file itself, opened for writing, written from its start and cut to the
// bytes' length. Its inode, links, mode and owner stay; a failure half-way leaves it damaged.
std::string WriteInPlace(const std::filesystem::path& file, const std::string& bytes) {
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.Valid()) return Reason(errno);
    int error = WriteAll(fd.Get(), bytes);
    if (error == 0 && ::ftruncate(fd.Get(), off_t(bytes.size())) != 0) error = errno;
    if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
    const int closeError = fd.Close();
    if (error == 0) error = closeError;
    return error == 0 ? std::string() : Reason(error);
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

TJobFileContents ReadJobFile(const std::filesystem::path& file) {
    TJobFileContents contents;
    // Without O_NONBLOCK a named pipe of that name would hold the program until someone wrote.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) {
        if (errno != ENOENT) contents.Unreadable = Reason(errno);
        return contents;
    }
    struct stat st;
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
    contents.Opened = true;
    // A short file fills the record's beginning; the rest stays zero.
    std::memcpy(&contents.Record, bytes.data(), std::min(size, sizeof contents.Record));
    for (std::size_t i = 0; i < JobFontCount; ++i) {
        const std::size_t offset = sizeof contents.Record + i * LogFontSize;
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
    std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
    for (const auto& font : fonts) {
        const LogFontBytes b = LogFontToBytes(font);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    return bytes;
}

std::string WriteFileReplacing(const std::filesystem::path& file, const std::string& bytes) {
    int error = 0;
    const std::filesystem::path target = FollowLinks(file, error);
    if (error != 0) return Reason(error);

    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Reason(errno);
    if (exists) {
        if (!S_ISREG(st.st_mode)) return NotRegularReason(st.st_mode);
        // The file's own permission decides, as it does for opening it; a rename would not ask.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Reason(errno);
        if (st.st_nlink > 1) return WriteInPlace(target, bytes);
    }

    std::string name = target.string() + ".XXXXXX";
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.Valid()) return WriteInPlace(target, bytes); // a folder where no file may be made
    const std::filesystem::path temporary = name;
    auto fail = [&temporary](int failure) {
        ::unlink(temporary.c_str());
        return Reason(failure);
    };
    if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd.Get(), st.st_uid, st.st_gid) != 0) {
        // The replacement would change hands; the file itself keeps its owner.
        ::unlink(temporary.c_str());
        return WriteInPlace(target, bytes);
    }
    const mode_t mode = exists ? st.st_mode & 07777 : 0666 & ~CurrentUmask();
    if (::fchmod(fd.Get(), mode) != 0) return fail(errno);
    error = WriteAll(fd.Get(), bytes);
    if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
    const int closeError = fd.Close();
    if (error == 0) error = closeError;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) return fail(error);
    return {};
}
