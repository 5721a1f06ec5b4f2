// Files written through Qt's devices (pictures, PDF pages and runs) are replaced as the job file
// is: only once complete, keeping the file's mode, links and hard links.
#include "ReplacingFile.h"
#include "Exceptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a missing file yields an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A set, so the comparison ignores directory order and also catches any leftover file, such as a
// temporary beside the target.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Without commit the TReplacingFile is destroyed uncommitted, and the cases expect that to leave
// the old file, or no file, as it was.
void Write(const fs::path& file, const char* bytes, bool commit) {
    TReplacingFile out(file);
    // ASSERT_EQ returns only from this helper, not from the calling test, on a short write.
    ASSERT_EQ(out.Device().write(bytes), qint64(std::strlen(bytes)));
    if (commit) out.Commit();
}

TEST(ReplacingFile, TheOldContentsStayUntilTheNewOnesAreCommitted) {
    struct Case {
        const char* name;
        // Sets up the folder before the write; each case gets a fresh, empty folder.
        std::function<void(const fs::path& folder)> before; // makes "labels.pdf"
        bool commit;
        const char* contents; // of labels.pdf afterwards
        std::set<std::string> names;
    } cases[] = {
        {"a new file", [](const fs::path&) {}, true, "new", {"labels.pdf"}},
        {"a new file not committed", [](const fs::path&) {}, false, "", {}},
        {"an old file",
         [](const fs::path& f) { std::ofstream(f / "labels.pdf") << "old contents"; },
         true,
         "new",
         {"labels.pdf"}},
        {"an old file not committed",
         [](const fs::path& f) { std::ofstream(f / "labels.pdf") << "old contents"; },
         false,
         "old contents",
         {"labels.pdf"}},
        // The link stays a link; the file it names gets the contents.
        {"a link",
         [](const fs::path& f) {
             std::ofstream(f / "target.pdf") << "old contents";
             fs::create_symlink("target.pdf", f / "labels.pdf");
         },
         true,
         "new",
         {"labels.pdf", "target.pdf"}},
        // Written in place, so that both names keep sharing it; cut to the new length.
        {"a hard link",
         [](const fs::path& f) {
             std::ofstream(f / "other.pdf") << "old contents";
             fs::create_hard_link(f / "other.pdf", f / "labels.pdf");
         },
         true,
         "new",
         {"labels.pdf", "other.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new temporary folder per case keeps one case's files from showing up in the next
        // case's names.
        QTemporaryDir dir;
        const fs::path folder = dir.path().toStdString();
        c.before(folder);
        Write(folder / "labels.pdf", "new", c.commit);
        // An exact set of names also proves that no temporary file is left behind, committed or
        // not.
        EXPECT_EQ(Names(folder), c.names);
        // With no expected names the file must not exist, so there are no contents to read.
        if (!c.names.empty()) {
            EXPECT_EQ(Read(folder / "labels.pdf"), c.contents);
        }
        // Only the symbolic-link case has target.pdf; labels.pdf must still be the link rather
        // than a file renamed over it.
        if (c.names.count("target.pdf")) {
            EXPECT_TRUE(fs::is_symlink(folder / "labels.pdf"));
        }
        // The hard-link case: other.pdf shares the inode, so it must read "new" too, which holds
        // only if the file was written in place and cut from the length of "old contents" to 3
        // bytes.
        if (c.names.count("other.pdf")) {
            EXPECT_EQ(Read(folder / "other.pdf"), c.contents);
        }
    }
}

TEST(ReplacingFile, AnOldFileKeepsItsMode) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "labels.pdf";
    std::ofstream(file) << "old";
    // Mode 0640, which differs from the usual umask-derived default, so a replacement made with
    // default permissions would fail the check.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Write(file, "new", true);
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReplacingFile, WhatCannotBeWrittenIsToldWithTheSystemsReason) {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    struct Case {
        fs::path file;
        std::string message;
    } cases[] = {
        {folder / "missing" / "labels.pdf", "Cannot create file \"" +
                                                (folder / "missing" / "labels.pdf").string() +
                                                "\". No such file or directory"},
        {folder, "Cannot create file \"" + folder.string() + "\". Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            // The error is expected from the constructor, before anything is written.
            TReplacingFile out(c.file);
            // Reached only when the constructor did not raise.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

} // namespace
