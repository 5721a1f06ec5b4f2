#include "FileReplacement.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// What stands in the way of writing a file that is not a regular file.
std::string NotRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? Reason(EISDIR) : "Not a regular file";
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

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

TFileReplacement::TFileReplacement(const std::filesystem::path& file) {
    int error = 0;
    target_ = FollowLinks(file, error);
    if (error != 0) {
        error_ = Reason(error);
        return;
    }
    struct stat st;
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        error_ = Reason(errno);
        return;
    }
    bool inPlace = false;
    if (exists) {
        if (!S_ISREG(st.st_mode)) {
            error_ = NotRegularReason(st.st_mode);
            return;
        }
        // The file's own permission decides, as it does for opening it; a rename would not ask.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
            error_ = Reason(errno);
            return;
        }
        inPlace = st.st_nlink > 1;
    }
    if (!inPlace) {
        std::string name = target_.string() + ".XXXXXX";
        fd_ = TFileDescriptor(::mkostemp(name.data(), O_CLOEXEC));
        // Where no file may be made in the folder, the file itself is written.
        if (fd_.Valid()) temporary_ = name;
    }
    if (fd_.Valid() && exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd_.Get(), st.st_uid, st.st_gid) != 0) {
        // The replacement would change hands; the file itself keeps its owner.
        fd_.Close();
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    if (!temporary_.empty()) {
        const mode_t mode = exists ? st.st_mode & 07777 : 0666 & ~CurrentUmask();
        if (::fchmod(fd_.Get(), mode) != 0) Fail(errno);
        return;
    }
    // In place: opened for writing, written from its start and cut to the contents' length at
    // the commit. Its inode, links, mode and owner stay; a failure half-way leaves it damaged.
    fd_ = TFileDescriptor(::open(target_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!fd_.Valid()) error_ = Reason(errno);
}

TFileReplacement::~TFileReplacement() {
    if (fd_.Valid()) Fail(0);
}

std::string TFileReplacement::Fail(int error) {
    fd_.Close();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    if (error_.empty() && error != 0) error_ = Reason(error);
    return error_;
}

std::string TFileReplacement::Commit() {
    if (!fd_.Valid()) return error_.empty() ? Reason(EBADF) : error_;
    if (temporary_.empty()) {
        const off_t length = ::lseek(fd_.Get(), 0, SEEK_CUR);
        if (length < 0 || ::ftruncate(fd_.Get(), length) != 0) return Fail(errno);
    }
    if (::fsync(fd_.Get()) != 0) return Fail(errno);
    if (const int error = fd_.Close(); error != 0) return Fail(error);
    if (!temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail(errno);
    temporary_.clear();
    return {};
}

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

std::string WriteFileReplacing(const std::filesystem::path& file, const std::string& bytes) {
    TFileReplacement replacement(file);
    if (!replacement.Error().empty()) return replacement.Error();
    if (const int error = WriteAll(replacement.Descriptor(), bytes); error != 0)
        return Reason(error);
    return replacement.Commit();
}
