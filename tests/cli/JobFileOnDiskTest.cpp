// The job file as it stands on disk: links, hard links, modes, owners, folders where no file may
// be made, and things of that name that are no readable file. Permission faults run the program
// as the user nobody, since root ignores permissions.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Where the job file keeps the two int32 fields that the cases read, in bytes from the start of
// the file.
constexpr std::size_t InitialValueOffset = 80;
constexpr std::size_t IncrementOffset = 84;

// Copies the four bytes at offset in host byte order; if offset + 4 lies past the end, as for an
// empty read, it yields 0, which no case expects, so a short file fails the comparison and is
// never read out of bounds.
std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
    std::int32_t value = 0;
    if (bytes.size() >= offset + 4) std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps every byte as stored; the whole file goes into one string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream creates or truncates the file, writes, and closes at the end of the
    // statement.
    std::ofstream(file, std::ios::binary) << bytes;
}

struct stat Stat(const fs::path& file) {
    struct stat st {};
    // EXPECT rather than ASSERT: on failure the zeroed struct is returned and the case goes on.
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st;
}

bool IsRoot() {
    return geteuid() == 0;
}

// The user that unprivileged runs run as: nobody when the tests run as root, else the tester.
uid_t RunnerUid() {
    // Root passes every permission check, so as root the runs that must meet permissions use
    // nobody's ids; otherwise the tester's own ids, which already meet them.
    return IsRoot() ? getpwnam("nobody")->pw_uid : geteuid();
}
gid_t RunnerGid() {
    return IsRoot() ? getgrnam("nogroup")->gr_gid : getegid();
}

// Only root may hand a file to another user, so without root the owner stays the tester and only
// the mode changes.
void Own(const fs::path& file, uid_t uid, gid_t gid, mode_t mode) {
    if (IsRoot()) {
        // lchown changes a symbolic link itself, not its target; the chmod below follows links.
        EXPECT_EQ(::lchown(file.c_str(), uid, gid), 0) << file;
    }
    EXPECT_EQ(::chmod(file.c_str(), mode), 0) << file;
}

// The job MYJOB-0500 that the cases start from, as the program writes it.
const std::string& StoredJob() {
    // Built once, on the first call, in a scratch folder of its own, and shared by both tests, so
    // every case compares against the same bytes the program wrote.
    static const std::string bytes = [] {
        Scratch s;
        const CliRun run = s.Set({"initialString=MYJOB-", "initialValue=500"});
        EXPECT_EQ(run.status, 0) << run.err;
        return s.Read("Qubrin.cfg").toStdString();
    }();
    return bytes;
}

// A folder for one case: work/ is the working directory, shared/ a place for linked files. Both
// can be entered by the unprivileged runner.
struct CaseFolder {
    // The body sets base from the temporary folder after dir is made, then builds work/ and
    // shared/ inside it.
    CaseFolder() {
        EXPECT_TRUE(dir.isValid());
        base = dir.path().toStdString();
        fs::create_directories(work());
        fs::create_directories(shared());
        // As root these three become root's with 0755: the runner may enter and read but not
        // create files there, so cases that need a writable work/ hand it to the runner.
        for (const fs::path& folder : {base, work(), shared()})
            Own(folder, 0, 0, 0755);
    }
    // The body runs before the member dir is destroyed, so owner permissions are back on work/
    // when QTemporaryDir removes the tree.
    ~CaseFolder() {
        std::error_code ignored; // a folder made read-only must still be cleaned up
        fs::permissions(work(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::path work() const { return base / "work"; }
    fs::path shared() const { return base / "shared"; }
    fs::path job() const { return work() / "Qubrin.cfg"; }
    QTemporaryDir dir;
    fs::path base;
};

TEST(JobFileOnDisk, SavingThroughLinksModesOwnersAndFolders) {
    const std::string stored = StoredJob();
    // The offsets are checked on the stored job, set up with initialValue=500, before any case
    // relies on them.
    ASSERT_EQ(stored.size(), 888u);
    ASSERT_EQ(Int32At(stored, InitialValueOffset), 500);
    // Looked up once; the case lambdas capture them by reference.
    const uid_t runner = RunnerUid();
    const gid_t runnerGroup = RunnerGid();

    struct Case {
        const char* why;
        bool unprivileged;
        bool needsRoot; // the case gives a file to another user
        // Builds the case's files, links and modes inside the fresh folder before the run.
        std::function<void(const CaseFolder&)> prepare;
        int status;
        std::string err;
        const char* savedTo; // the file, under the case folder, that must hold the new job
        bool freshJob;       // there was no job before: the defaults are saved
        std::function<void(const CaseFolder&)> check;
    };
    // Every case runs job set increment=2 in work/, so a save must leave 2 at IncrementOffset of
    // the file that the job's name resolves to.
    const Case cases[] = {
        {"a symbolic link is followed to the shared job it names", false, false,
         [&](const CaseFolder& f) {
             WriteBytes(f.shared() / "job.cfg", stored);
             // A relative link target resolves from the link's own folder, work/, so
             // ../shared/job.cfg names the file in shared/.
             fs::create_symlink("../shared/job.cfg", f.job());
         },
         0, "", "shared/job.cfg", false,
         [](const CaseFolder& f) {
             ASSERT_TRUE(fs::is_symlink(f.job()));
             // The link still holds the same text, so the save wrote through it instead of putting
             // a regular file in its place.
             EXPECT_EQ(fs::read_symlink(f.job()), "../shared/job.cfg");
         }},
        {"a chain of links whose last file is not there yet: it is made there", false, false,
         [&](const CaseFolder& f) {
             fs::create_symlink(f.shared() / "next.cfg", f.job());
             // This link resolves from shared/, so the chain ends at shared/missing.cfg, which
             // does not exist yet and so receives the defaults.
             fs::create_symlink("missing.cfg", f.shared() / "next.cfg");
         },
         0, "", "shared/missing.cfg", true,
         [](const CaseFolder& f) {
             EXPECT_TRUE(fs::is_symlink(f.job()));
             EXPECT_TRUE(fs::is_symlink(f.shared() / "next.cfg"));
         }},
        {"a hard link stays one file with its other name", false, false,
         [&](const CaseFolder& f) {
             WriteBytes(f.shared() / "job.cfg", stored);
             fs::create_hard_link(f.shared() / "job.cfg", f.job());
         },
         0, "", "shared/job.cfg", false,
         [](const CaseFolder& f) {
             EXPECT_TRUE(fs::equivalent(f.job(), f.shared() / "job.cfg"));
             // Two links mean both names still share one inode; a new file renamed over
             // work/Qubrin.cfg would leave each name with one link.
             EXPECT_EQ(Stat(f.job()).st_nlink, 2u);
         }},
        {"mode 600 stays 600", false, false,
         [&](const CaseFolder& f) {
             WriteBytes(f.job(), stored);
             Own(f.job(), geteuid(), getegid(), 0600);
         },
         0, "", "work/Qubrin.cfg", false,
         [](const CaseFolder& f) { EXPECT_EQ(Stat(f.job()).st_mode & 07777, 0600u); }},
        {"a job of another user keeps its owner and mode", false, true,
         [&](const CaseFolder& f) {
             WriteBytes(f.job(), stored);
             // The job belongs to the runner while the save runs as root, so an unchanged owner
             // shows no root-owned replacement was made.
             Own(f.job(), runner, runnerGroup, 0640);
         },
         0, "", "work/Qubrin.cfg", false,
         [&](const CaseFolder& f) {
             const struct stat st = Stat(f.job());
             EXPECT_EQ(st.st_uid, runner);
             EXPECT_EQ(st.st_gid, runnerGroup);
             EXPECT_EQ(st.st_mode & 07777, 0640u);
         }},
        {"a writable file in a folder where no file may be made is written in place", true, false,
         [&](const CaseFolder& f) {
             WriteBytes(f.job(), stored);
             Own(f.job(), runner, runnerGroup, 0644);
             // work/ becomes read-only for the runner, so no new file can be made beside the job,
             // while the job itself stays writable.
             Own(f.work(), runner, runnerGroup, 0555);
         },
         0, "", "work/Qubrin.cfg", false,
         [](const CaseFolder& f) {
             int entries = 0;
             for ([[maybe_unused]] const auto& e : fs::directory_iterator(f.work()))
                 ++entries;
             EXPECT_EQ(entries, 1); // nothing left beside it
         }},
        {"a file the group may write, owned by someone else, keeps its owner", true, true,
         [&](const CaseFolder& f) {
             Own(f.work(), runner, runnerGroup, 0755);
             WriteBytes(f.job(), stored);
             // Owned by root and writable by the runner only through the group; a replacement made
             // by the runner would be the runner's.
             Own(f.job(), 0, runnerGroup, 0664);
         },
         0, "", "work/Qubrin.cfg", false,
         [](const CaseFolder& f) {
             EXPECT_EQ(Stat(f.job()).st_uid, 0u);
             EXPECT_EQ(Stat(f.job()).st_mode & 07777, 0664u);
         }},
        {"a read-only file is not replaced, although its folder would allow it", true, false,
         [&](const CaseFolder& f) {
             Own(f.work(), runner, runnerGroup, 0755);
             WriteBytes(f.job(), stored);
             // The folder is the runner's and writable, so replacing the file would succeed; the
             // expected error shows the mode of the file itself is respected.
             Own(f.job(), runner, runnerGroup, 0444);
         },
         1, "The job could not be saved to Qubrin.cfg: Permission denied.\n", nullptr, false,
         nullptr},
        {"a file that cannot be read is never overwritten", true, false,
         [&](const CaseFolder& f) {
             Own(f.work(), runner, runnerGroup, 0755);
             WriteBytes(f.job(), stored);
             // Write-only for its owner: the program cannot read the job and must not save the
             // defaults over it.
             Own(f.job(), runner, runnerGroup, 0200);
         },
         1, "The job file Qubrin.cfg could not be read: Permission denied. Nothing was done.\n",
         nullptr, false, nullptr},
        {"no file and a folder where none may be made", true, false,
         [&](const CaseFolder& f) { Own(f.work(), runner, runnerGroup, 0555); }, 1,
         "The job could not be saved to Qubrin.cfg: Permission denied.\n", nullptr, false,
         [](const CaseFolder& f) { EXPECT_FALSE(fs::exists(f.job())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A case that needs root is skipped, not failed, when the tests run as another user.
        if (c.needsRoot && !IsRoot()) continue;
        CaseFolder f;
        c.prepare(f);
        const CliRun run =
            RunCli({"job", "set", "increment=2"}, QString::fromStdString(f.work().string()),
                   {.unprivileged = c.unprivileged});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.err);
        // A success names the file that must hold the saved job; after a failure, a regular job
        // file still present must hold the stored bytes.
        if (c.savedTo) {
            const std::string saved = ReadBytes(f.base / c.savedTo);
            EXPECT_EQ(saved.size(), 888u);
            EXPECT_EQ(Int32At(saved, IncrementOffset), 2);
            // The stored job went on, or the defaults were made where the links end.
            EXPECT_EQ(Int32At(saved, InitialValueOffset), c.freshJob ? 1 : 500);
        } else if (fs::is_regular_file(f.job())) {
            // Adds owner read so that files left write-only can be read back.
            fs::permissions(f.job(), fs::perms::owner_read, fs::perm_options::add);
            EXPECT_EQ(ReadBytes(f.job()), stored); // left as it was
        }
        // Runs for failing cases too, e.g. to see that no file was made.
        if (c.check) c.check(f);
    }
}

// A thing named Qubrin.cfg that is there but cannot be read: every command says why and does
// nothing (a print of the defaults would print their numbers again, a save would put them over
// the job). A named pipe must not hold the program.
TEST(JobFileOnDisk, UnreadableJobFileStopsEveryCommand) {
    struct Thing {
        const char* what;
        bool unprivileged;
        std::function<void(const fs::path&)> make;
        // The text the error must carry after "could not be read: ".
        const char* reason;
    };
    // Each is made at the job's path; only the write-only file needs the unprivileged runner,
    // since root could read it.
    const Thing things[] = {
        {"a folder", false, [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
        {"a named pipe", false, [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "Not a regular file"},
        {"a file without read permission", true,
         [](const fs::path& p) {
             WriteBytes(p, StoredJob());
             Own(p, RunnerUid(), RunnerGid(), 0200);
         },
         "Permission denied"},
    };
    // Every command meets every thing: 3 x 5 = 15 runs, each in a fresh case folder.
    const QStringList commands[] = {
        {"job", "show"},
        {"job", "set", "increment=2"},
        {"values"},
        {"preview", "--out", "sheet.pdf", "--picture", "label.bmp"},
        {"print", "--pdf", "labels.pdf"},
    };
    for (const Thing& thing : things) {
        for (const QStringList& command : commands) {
            SCOPED_TRACE(std::string(thing.what) + ": " + command.join(' ').toStdString());
            CaseFolder f;
            // work/ is handed to the runner and left writable, so a command that wrongly wrote a
            // file could do so and the count below would see it.
            Own(f.work(), RunnerUid(), RunnerGid(), 0755);
            thing.make(f.job());
            // Kept so the thing can be checked to be the same kind of thing after the run.
            const auto before = fs::status(f.job());
            const CliRun run = RunCli(command, QString::fromStdString(f.work().string()),
                                      {.unprivileged = thing.unprivileged});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "The job file Qubrin.cfg could not be read: " +
                                   std::string(thing.reason) + ". Nothing was done.\n");
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(fs::status(f.job()).type(), before.type());
            // Only the write-only file is regular; its bytes must still be the stored job.
            if (fs::is_regular_file(f.job())) {
                fs::permissions(f.job(), fs::perms::owner_read, fs::perm_options::add);
                EXPECT_EQ(ReadBytes(f.job()), StoredJob());
            }
            // The only entry in work/ must still be the thing itself: no sheet, PDF or job file
            // was made.
            int entries = 0;
            for ([[maybe_unused]] const auto& e : fs::directory_iterator(f.work()))
                ++entries;
            EXPECT_EQ(entries, 1) << "a file was written";
        }
    }
}

} // namespace
