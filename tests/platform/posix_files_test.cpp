/*
 * Runs the POSIX file layer against a real temporary folder. The tests set up links, owners,
 * permission bits and FIFOs with direct system calls, let PosixFiles act on them, then check the
 * content, the mode and the folder listing that result. A failed call returns false, or handle 0
 * for a log, and last_error() gives the reason. The listing is compared whole, so a leftover
 * temporary file fails a test. Tests that must give files or links to another user need root and
 * skip themselves without it.
 */
#include "platform/linux/posix_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/temp_folder.h"

namespace veltra {
namespace {

using Names = std::vector<std::string>;

// Follows links, as stat() does, and keeps only the nine permission bits. The struct starts zeroed
// so that a failed stat() does not leave it uninitialised.
mode_t mode_of(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

class PosixFilesTest : public ::testing::Test {
 protected:
  // Every test starts from the usual umask, whatever the one it was run with.
  PosixFilesTest() : old_umask_(umask(022)) {}
  // The umask belongs to the whole process, so one changed by a test would otherwise carry over
  // into whatever runs next.
  ~PosixFilesTest() override { umask(old_umask_); }

  // A failed read is recorded without ending the test, and the result is then empty because
  // read_file() leaves its output alone on failure.
  std::string content_of(const std::string& name) {
    std::string s;
    EXPECT_TRUE(files_.read_file(folder_.file(name), s)) << name;
    return s;
  }

  mode_t old_umask_;
  TempFolder folder_;
  PosixFiles files_;
};

TEST_F(PosixFilesTest, WriteReplacesWholeFileKeepsItsModeAndLeavesNoTemporary) {
  const std::string path = folder_.file("savmem.dat");
  // The length is given because a plain C string would end at the NUL after the first character.
  // The six bytes also cover line ends and a byte that is not valid text.
  const std::string binary("a\0b\r\n\xff", 6);
  // Longer than what replaces it, so writing over the start without truncating would leave a tail
  // behind.
  ASSERT_TRUE(files_.write_file(path, "a much longer old content\r\n"));
  EXPECT_EQ(mode_of(path), 0644u);
  // A new file gets 0666 less the umask 022, which is 0644. Another mode is needed here to tell a
  // kept mode from a fresh one.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);

  ASSERT_TRUE(files_.write_file(path, binary));
  EXPECT_EQ(content_of("savmem.dat"), binary);
  EXPECT_EQ(mode_of(path), 0600u);
  EXPECT_EQ(files_.list_folder(folder_.path()), Names{"savmem.dat"});
}

TEST_F(PosixFilesTest, WriteThroughALinkReplacesTheLinkedFile) {
  ASSERT_TRUE(files_.write_file(folder_.file("real.cfg"), "old\r\n"));
  ASSERT_EQ(symlink("real.cfg", folder_.file("veltra.cfg").c_str()), 0);
  ASSERT_TRUE(files_.write_file(folder_.file("veltra.cfg"), "new\r\n"));
  EXPECT_EQ(content_of("real.cfg"), "new\r\n");
  struct stat st {};
  // lstat() looks at the link itself. A rename onto the link's own name would have put a regular
  // file there.
  ASSERT_EQ(lstat(folder_.file("veltra.cfg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(PosixFilesTest, TheOperatorsLinksAreFollowedHopByHopToAnotherFolder) {
  // savmem.dat -> synced/channels -> ../real/channels, each relative to its own folder.
  ASSERT_EQ(mkdir(folder_.file("synced").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder_.file("real").c_str(), 0755), 0);
  ASSERT_TRUE(files_.write_file(folder_.file("real/channels"), "old\r\n"));
  ASSERT_EQ(symlink("../real/channels", folder_.file("synced/channels").c_str()), 0);
  ASSERT_EQ(symlink("synced/channels", folder_.file("savmem.dat").c_str()), 0);
  // The target does not exist yet, so opening the log has to create it in the other folder and
  // leave the link in place.
  ASSERT_EQ(symlink("synced/debug", folder_.file("debug.dat").c_str()), 0);

  EXPECT_EQ(content_of("savmem.dat"), "old\r\n");
  ASSERT_TRUE(files_.write_file(folder_.file("savmem.dat"), "new\r\n"));
  EXPECT_EQ(content_of("real/channels"), "new\r\n");
  const int log = files_.open_log(folder_.file("debug.dat"), true);  // created at its target
  ASSERT_GT(log, 0);
  files_.append_log(log, "TX=FA;\r\n");
  EXPECT_EQ(content_of("synced/debug"), "TX=FA;\r\n");
  EXPECT_EQ(files_.list_folder(folder_.file("synced")), (Names{"channels", "debug"}));

  // A link to itself never reaches a file, so following hop by hop has to end in a failure.
  ASSERT_EQ(symlink("loop", folder_.file("loop").c_str()), 0);
  std::string s;
  EXPECT_FALSE(files_.read_file(folder_.file("loop"), s));
}

// A user who may write to the folder links the panel's file names to the operator's own
// files. Nothing is read, written or copied through his links, and they stay.
TEST_F(PosixFilesTest, ALinkOfAnotherUserIsNeitherReadNorWrittenThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a link to another user (lchown) needs root";
  constexpr uid_t kOther = 4242;
  const std::string secret = folder_.file("private.key");
  ASSERT_TRUE(files_.write_file(secret, "SECRET\r\n"));
  ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
  // lchown() changes the link and not its target, so private.key stays root's and only the link's
  // owner can be the cause of a refusal.
  const auto plant = [&](const std::string& name, const std::string& target) {
    ASSERT_EQ(symlink(target.c_str(), folder_.file(name).c_str()), 0);
    ASSERT_EQ(lchown(folder_.file(name).c_str(), kOther, kOther), 0);
  };
  plant("savmem.dat", "private.key");
  plant("debug.dat", "private.key");
  plant("elsewhere", "private.key");
  // The operator's own link is no way round: each link on the way is judged.
  ASSERT_EQ(symlink("elsewhere", folder_.file("memory.txt").c_str()), 0);
  const std::string refused = "a link of another user (uid 4242), not followed";

  std::string s = "untouched";
  // The first name is the other user's link itself. The second is root's own link, which is
  // refused one hop later, at "elsewhere".
  for (const char* name : {"savmem.dat", "memory.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(files_.read_file(folder_.file(name), s));
    EXPECT_EQ(files_.last_error(), refused);
    EXPECT_FALSE(files_.write_file(folder_.file(name), "channels\r\n"));
    EXPECT_EQ(files_.last_error(), refused);
    // The third argument is the file whose permission bits the copy takes, so it is judged like a
    // file to be read. The listing below shows that no copy was made.
    EXPECT_FALSE(files_.write_copy(folder_.file("savmem.dat.bad"), "x", folder_.file(name)));
  }
  EXPECT_EQ(files_.open_log(folder_.file("debug.dat"), true), 0);
  EXPECT_EQ(files_.last_error(), refused);
  EXPECT_EQ(s, "untouched");

  EXPECT_EQ(content_of("private.key"), "SECRET\r\n");
  EXPECT_EQ(mode_of(secret), 0600u);
  EXPECT_EQ(files_.list_folder(folder_.path()),
            (Names{"debug.dat", "elsewhere", "memory.txt", "private.key", "savmem.dat"}));
  // Root's links are followed, as the operator's are.
  ASSERT_EQ(lchown(folder_.file("elsewhere").c_str(), 0, 0), 0);
  // Both hops, memory.txt and elsewhere, now belong to root, so the same read that failed above
  // succeeds.
  EXPECT_TRUE(files_.read_file(folder_.file("memory.txt"), s));
  EXPECT_EQ(s, "SECRET\r\n");
}

TEST_F(PosixFilesTest, NewFilesFollowTheUmaskAndACopyKeepsItsOriginalsBits) {
  // Takes away all group and other bits, so new files come out as 0600 instead of the usual 0644.
  umask(077);
  ASSERT_TRUE(files_.write_file(folder_.file("savmem.dat"), "new\r\n"));
  ASSERT_TRUE(files_.write_new_file(folder_.file("savmem.dat.bad"), "kept\r\n"));
  const int log = files_.open_log(folder_.file("debug.dat"), true);
  ASSERT_GT(log, 0);
  files_.close_log(log);
  for (const char* name : {"savmem.dat", "savmem.dat.bad", "debug.dat"})
    EXPECT_EQ(mode_of(folder_.file(name)), 0600u) << name;

  // A copy kept aside is as private, or as open, as the file it copies.
  for (const mode_t original : {0600u, 0640u, 0444u}) {
    SCOPED_TRACE(original);
    ASSERT_TRUE(files_.write_file(folder_.file("veltra.cfg"), "com=3\r\n"));
    ASSERT_EQ(chmod(folder_.file("veltra.cfg").c_str(), original), 0);
    ASSERT_TRUE(
        files_.write_copy(folder_.file("veltra.cfg.bad"), "com=3\r\n", folder_.file("veltra.cfg")));
    // The umask is still 077 and would cut 0640 down to 0600, so the bits must be set on the copy
    // after it is created.
    EXPECT_EQ(mode_of(folder_.file("veltra.cfg.bad")), original);
    // Calls unlink() directly because remove_file() refuses a file without write permission, as in
    // the 0444 round.
    ASSERT_EQ(unlink(folder_.file("veltra.cfg.bad").c_str()), 0);
    ASSERT_EQ(unlink(folder_.file("veltra.cfg").c_str()), 0);
  }
}

TEST_F(PosixFilesTest, FailedWritesLeaveTheOldFileAndNoTemporary) {
  ASSERT_TRUE(files_.write_file(folder_.file("memory.txt"), "old\r\n"));
  ASSERT_EQ(mkdir(folder_.file("wave").c_str(), 0755), 0);
  // Two failures before any data is written: the folder does not exist, and the name belongs to a
  // folder.
  EXPECT_FALSE(files_.write_file(folder_.file("missing/memory.txt"), "new"));
  EXPECT_FALSE(files_.write_file(folder_.file("wave"), "new"));

  // A write that fails part-way (the file size limit; root is bound by it too).
  struct rlimit old_limit {};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  struct rlimit small = old_limit;
  // Only the soft limit is lowered. The hard limit stays, so a process without root can raise the
  // soft one again.
  small.rlim_cur = 1000;
  // Passing the limit raises SIGXFSZ, which by default ends the process. With it ignored, the
  // write returns an error after the first 1000 of the 5000 bytes.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool wrote = files_.write_file(folder_.file("memory.txt"), std::string(5000, 'x'));
  // Restored before anything is checked, because the limit holds for every file this process
  // writes, including a test report.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(wrote);

  EXPECT_EQ(content_of("memory.txt"), "old\r\n");
  EXPECT_EQ(files_.list_folder(folder_.path()), (Names{"memory.txt", "wave"}));
}

// sudo: a rewrite by root leaves the file its owner's.
TEST_F(PosixFilesTest, ARewriteKeepsTheFilesOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const std::string path = folder_.file("veltra.cfg");
  ASSERT_TRUE(files_.write_file(path, "com=1\r\n"));
  // Plain numbers work here, as chown() does not need accounts to exist for them.
  ASSERT_EQ(chown(path.c_str(), 1234, 5678), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(files_.write_file(path, "com=2\r\n"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // A file newly made by root belongs to root, so these ids hold only if the rewrite carries the
  // old owner and group over.
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(content_of("veltra.cfg"), "com=2\r\n");
}

// A folder no file can be made in is the cause named, not the file. Root writes anywhere, so
// then the write is tried by a child that has given up root.
TEST_F(PosixFilesTest, AFolderThatCannotBeWrittenIsNamed) {
  const std::string path = folder_.file("veltra.cfg");
  ASSERT_TRUE(files_.write_file(path, "old\r\n"));
  // The file itself is open to everybody, which leaves the folder's 0555 as the only obstacle.
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder_.path().c_str(), 0555), 0);
  // The message names the folder with its links resolved, so the expected text is built the same
  // way. Given a null buffer, realpath() allocates the result, which has to be freed.
  char* real = realpath(folder_.path().c_str(), nullptr);
  const std::string expected = "the folder " + std::string(real) + " is not writable";
  std::free(real);
  // True only if the write fails and for the expected reason. It uses its own PosixFiles, so the
  // error cannot be left over from an earlier call.
  auto attempt = [&] {
    PosixFiles files;
    return !files.write_file(path, "new\r\n") && files.last_error() == expected;
  };
  bool named = false;
  if (geteuid() != 0) {
    named = attempt();
  } else {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The group is given up first, since after setuid() the child may no longer change it. _exit()
    // skips destructors and exit handlers, so the child does not clean up the folder the parent
    // still uses.
    if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && attempt() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    named = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // Done before the checks, because files cannot be removed from a folder without write
  // permission.
  chmod(folder_.path().c_str(), 0755);
  EXPECT_TRUE(named) << expected;
  EXPECT_EQ(content_of("veltra.cfg"), "old\r\n");
}

TEST_F(PosixFilesTest, FileAndFolderQueries) {
  ASSERT_TRUE(files_.write_file(folder_.file("a.wav"), "RIFF"));
  ASSERT_EQ(mkdir(folder_.file("wave").c_str(), 0755), 0);
  ASSERT_EQ(symlink("a.wav", folder_.file("link.wav").c_str()), 0);
  ASSERT_EQ(symlink("gone.wav", folder_.file("dangling.wav").c_str()), 0);

  EXPECT_TRUE(files_.file_exists(folder_.file("a.wav")));
  EXPECT_TRUE(files_.file_exists(folder_.file("link.wav")));
  // Existence is judged at the end of the link, so a link to nothing does not count as a file,
  // though its name is still listed below.
  EXPECT_FALSE(files_.file_exists(folder_.file("dangling.wav")));
  EXPECT_FALSE(files_.file_exists(folder_.file("wave")));
  EXPECT_TRUE(files_.folder_exists(folder_.file("wave")));
  EXPECT_FALSE(files_.folder_exists(folder_.file("a.wav")));

  std::string s = "untouched";
  EXPECT_FALSE(files_.read_file(folder_.file("wave"), s));
  EXPECT_FALSE(files_.read_file(folder_.file("nothing"), s));
  EXPECT_EQ(s, "untouched");

  EXPECT_TRUE(files_.rename_file(folder_.file("a.wav"), folder_.file("b.wav")));
  // The first rename has taken a.wav away, so there is nothing left to move.
  EXPECT_FALSE(files_.rename_file(folder_.file("a.wav"), folder_.file("c.wav")));
  EXPECT_TRUE(files_.remove_file(folder_.file("b.wav")));
  EXPECT_TRUE(files_.remove_file(folder_.file("b.wav")));  // already gone is fine
  EXPECT_FALSE(files_.remove_file(folder_.file("wave")));
  // link.wav points to nothing by now and is listed all the same. The comparison depends on order,
  // so the names have to come back sorted.
  EXPECT_EQ(files_.list_folder(folder_.path()), (Names{"dangling.wav", "link.wav", "wave"}));
  EXPECT_EQ(files_.list_folder(folder_.file("nothing")), Names{});
}

TEST_F(PosixFilesTest, NothingKeptIsReplacedAndWriteProtectionIsRespected) {
  const std::string kept = folder_.file("savmem.dat.bad");
  ASSERT_TRUE(files_.write_new_file(kept, "first\r\n"));
  EXPECT_FALSE(files_.write_new_file(kept, "second\r\n"));
  ASSERT_TRUE(files_.write_file(folder_.file("savmem.dat"), "current\r\n"));
  // A plain POSIX rename() would silently replace the target, so this refusal has to be made on
  // purpose.
  EXPECT_FALSE(files_.rename_file(folder_.file("savmem.dat"), kept));
  EXPECT_EQ(content_of("savmem.dat.bad"), "first\r\n");
  ASSERT_EQ(symlink("gone", folder_.file("dangling").c_str()), 0);
  // This asks about the name and not the file: file_exists() is false for such a link, yet the
  // name cannot be used for a new file.
  EXPECT_TRUE(files_.name_taken(folder_.file("dangling")));
  EXPECT_FALSE(files_.write_new_file(folder_.file("dangling"), "x"));

  // A file without write permission is neither replaced, nor removed, nor moved (root too).
  ASSERT_EQ(chmod(folder_.file("savmem.dat").c_str(), 0444), 0);
  EXPECT_FALSE(files_.write_file(folder_.file("savmem.dat"), "new\r\n"));
  EXPECT_EQ(files_.last_error(), "write-protected");
  // POSIX lets a file be removed or renamed by the folder's permissions alone, so the file's own
  // missing write bit has to be checked separately.
  EXPECT_FALSE(files_.remove_file(folder_.file("savmem.dat")));
  EXPECT_FALSE(files_.rename_file(folder_.file("savmem.dat"), folder_.file("moved")));
  EXPECT_EQ(content_of("savmem.dat"), "current\r\n");
  EXPECT_EQ(files_.list_folder(folder_.path()),
            (Names{"dangling", "savmem.dat", "savmem.dat.bad"}));
}

TEST_F(PosixFilesTest, ReadTakesOnlySmallRegularFiles) {
  std::string s = "untouched";
  // One byte over the limit is refused, and exactly the limit is accepted below.
  ASSERT_TRUE(files_.write_file(folder_.file("big"), std::string(FileSystem::kReadLimit + 1, 'x')));
  EXPECT_FALSE(files_.read_file(folder_.file("big"), s));
  EXPECT_EQ(files_.last_error(), "larger than 512 KB");
  ASSERT_TRUE(files_.write_file(folder_.file("limit"), std::string(FileSystem::kReadLimit, 'x')));
  EXPECT_TRUE(files_.read_file(folder_.file("limit"), s));
  EXPECT_EQ(s.size(), FileSystem::kReadLimit);
  s = "untouched";
  ASSERT_EQ(mkfifo(folder_.file("fifo").c_str(), 0644), 0);
  // Opening a FIFO for reading normally waits until a writer appears.
  EXPECT_FALSE(files_.read_file(folder_.file("fifo"), s));  // at once, with no writer
  EXPECT_EQ(files_.last_error(), "a FIFO, not a file");
  // This device never reaches an end and reports a size of 0, so a check of the size alone would
  // not stop the read.
  EXPECT_FALSE(files_.read_file("/dev/zero", s));
  EXPECT_EQ(files_.last_error(), "a device, not a file");
  EXPECT_EQ(s, "untouched");
}

TEST_F(PosixFilesTest, LogLinesReachTheFileAtOnce) {
  const std::string path = folder_.file("debug.dat");
  ASSERT_TRUE(files_.write_file(path, "header\r\n"));

  // The second argument decides whether old content goes: false keeps the header, true empties the
  // file.
  const int log = files_.open_log(path, false);
  ASSERT_GT(log, 0);
  files_.append_log(log, "TX=FA;\r\n");
  // Reading while the handle is open shows that the line was not held back in a buffer.
  EXPECT_EQ(content_of("debug.dat"), "header\r\nTX=FA;\r\n");  // still open

  const int fresh = files_.open_log(path, true);
  ASSERT_GT(fresh, 0);
  EXPECT_NE(fresh, log);
  EXPECT_EQ(content_of("debug.dat"), "");
  files_.append_log(fresh, "RX=FA00014200000;\r\n");
  // The older handle's last write ended at byte 16, inside the new line of 19 bytes. Writing on
  // from there would damage that line.
  files_.append_log(log, "*F\r\n");  // both append at the end, none overwrites
  EXPECT_EQ(content_of("debug.dat"), "RX=FA00014200000;\r\n*F\r\n");

  files_.close_log(log);
  // A closed handle takes no more lines, and closing it a second time does nothing.
  files_.append_log(log, "lost\r\n");
  files_.close_log(log);
  EXPECT_EQ(content_of("debug.dat"), "RX=FA00014200000;\r\n*F\r\n");
  EXPECT_EQ(files_.open_log(folder_.file("missing/debug.dat"), true), 0);
  // A FIFO in its place, with nobody reading it, fails at once instead of waiting.
  ASSERT_EQ(mkfifo(folder_.file("fifo.dat").c_str(), 0644), 0);
  // If the open did wait, SIGALRM would end the process after ten seconds instead of leaving the
  // run hanging.
  alarm(10);
  EXPECT_EQ(files_.open_log(folder_.file("fifo.dat"), false), 0);
  alarm(0);
  EXPECT_EQ(files_.last_error(), "a FIFO that no program reads");
}

TEST_F(PosixFilesTest, ALogThatCannotTakeItsLinesSaysWhy) {
  ASSERT_EQ(mkdir(folder_.file("debug.dat").c_str(), 0755), 0);
  EXPECT_EQ(files_.open_log(folder_.file("debug.dat"), true), 0);
  EXPECT_EQ(files_.last_error(), "a folder, not a file");
  // A full disk opens, then refuses every line.
  const int full = files_.open_log("/dev/full", false);
  // Opening succeeds, so the lack of space can only show in the result of append_log().
  ASSERT_GT(full, 0);
  EXPECT_FALSE(files_.append_log(full, "TX=FA;\r\n"));
  EXPECT_EQ(files_.last_error(), "No space left on device");
  files_.close_log(full);
  EXPECT_FALSE(files_.append_log(full, "TX=FA;\r\n"));  // closed
  // A new log still works after the failures of another one.
  const int log = files_.open_log(folder_.file("good.dat"), true);
  EXPECT_TRUE(files_.append_log(log, "TX=FA;\r\n"));
}

}  // namespace
}  // namespace veltra
