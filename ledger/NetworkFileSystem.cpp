#include "NetworkFileSystem.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/vfs.h>

namespace {

struct TNamedType {
    unsigned long Type;
    const char* Name;
};

// The f_type values of statfs(2) and <linux/magic.h> for file systems that live on another
// machine or are shared between machines.
constexpr std::array<TNamedType, 13> NetworkTypes = {{
    {0x6969, "NFS"},
    {0x517B, "SMB"},
    {0xFF534D42, "SMB/CIFS"},
    {0xFE534D42, "SMB2"},
    {0x5346414F, "AFS"},
    {0x6B414653, "AFS"},
    {0x73757245, "Coda"},
    {0x564C, "NCP"},
    {0x01021997, "9P"},
    {0x00C36400, "Ceph"},
    {0x7461636F, "OCFS2"},
    {0x01161970, "GFS2"},
    {0x0BD00BD0, "Lustre"},
}};

constexpr unsigned long FuseType = 0x65735546;

// FUSE file systems that reach another machine.
constexpr std::array<const char*, 10> NetworkFuseSubtypes = {
    "sshfs",     "smbnetfs",  "s3fs",  "rclone",    "gcsfuse",
    "curlftpfs", "glusterfs", "davfs", "ceph-fuse", "gvfsd-fuse",
};

// /proc/self/mountinfo writes blanks and backslashes in paths as octal escapes.
std::string Unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            out += char(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The file system type that mountinfo gives for the mount holding the folder ("fuse.sshfs").
std::string MountTypeOf(const std::string& folder) {
    std::error_code error;
    const std::string path = std::filesystem::canonical(folder, error).string();
    if (error) return {};
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line, best, bestType;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, field;
        fields >> id >> parent >> device >> root >> mountPoint;
        while (fields >> field && field != "-") {}
        std::string type;
        fields >> type;
        mountPoint = Unescape(mountPoint);
        const bool holds =
            path == mountPoint || mountPoint == "/" || path.starts_with(mountPoint + "/");
        // The later of two mounts on one point hides the earlier, hence >=.
        if (holds && mountPoint.size() >= best.size()) {
            best = mountPoint;
            bestType = type;
        }
    }
    return bestType;
}

} // namespace

std::string NetworkFileSystemName(unsigned long fileSystemType, const std::string& fuseSubtype) {
    for (const TNamedType& known : NetworkTypes)
        if (known.Type == fileSystemType) return known.Name;
    if (fileSystemType == FuseType)
        for (const char* subtype : NetworkFuseSubtypes)
            if (fuseSubtype == subtype) return "FUSE " + fuseSubtype;
    return {};
}

std::string NetworkFileSystemOf(const std::string& folder) {
    struct statfs facts {};
    if (statfs(folder.c_str(), &facts) != 0) return {};
    const auto type = static_cast<unsigned long>(facts.f_type) & 0xFFFFFFFFul;
    std::string subtype;
    if (type == FuseType) {
        const std::string mountType = MountTypeOf(folder);
        if (mountType.starts_with("fuse."))
            subtype = mountType.substr(5);
        else if (mountType.starts_with("fuse:"))
            subtype = mountType.substr(5);
    }
    return NetworkFileSystemName(type, subtype);
}
