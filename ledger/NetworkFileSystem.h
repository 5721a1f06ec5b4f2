#pragma once
// SQLite relies on the file system's locks, which network file systems do not keep reliably: a
// ledger file there could let two stations print the same value. Such folders are refused.
#include <string>

// The network file system that a statfs f_type names ("NFS", "SMB/CIFS" ...), or empty for a
// local one. FUSE file systems count by their subtype (the "sshfs" of "fuse.sshfs").
std::string NetworkFileSystemName(unsigned long fileSystemType, const std::string& fuseSubtype);

// The network file system that holds the existing folder, or empty.
std::string NetworkFileSystemOf(const std::string& folder);
