#include "platform/linux/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/linux/system_call.h"
#include "platform/linux/trusted_links.h"

namespace veltra {
namespace {

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  return retry_on_eintr([&] { return ::open(path, flags | O_CLOEXEC, mode); });
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = retry_on_eintr([&] { return ::write(fd, data, size); });
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A new temporary beside target, "<target>.tmp" and six letters or digits, made as any new
// file is (0666 less the umask); its name is put in temp. -1 when none can be made.
int make_temporary(const std::string& target, std::string& temp) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != sizeof random) return -1;
    temp = target + ".tmp";
    for (unsigned char r : random) temp += kLetters[r % (sizeof kLetters - 1)];
    const int fd = open_retrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void sync_folder(const std::string& folder) {
  const int fd = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Termination signals wait while a file is replaced, so a program they end leaves neither a
// half-made temporary nor a missing file behind.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// Moves from onto to unless to is taken. Falls back to a hard link, then to a check and a
// plain rename, on file systems that know neither.
bool rename_no_replace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(from, to) == 0) {
    unlink(from);
    return true;
  }
  if (errno == EEXIST) return false;
  struct stat st;
  if (lstat(to, &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from, to) == 0;
}

}  // namespace

PosixFiles::~PosixFiles() {
  for (const auto& [handle, fd] : logs_) close(fd);
}

bool PosixFiles::fail(const std::string& why) {
  error_ = why;
  return false;
}

bool PosixFiles::fail_errno() {
  return fail(std::strerror(errno));
}

// A file the user protected: no write permission bit at all (root is held to it too), or
// none for this user.
bool PosixFiles::write_protected(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  if ((st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0) {
    error_ = errno == EROFS ? std::strerror(EROFS) : "write-protected";
    return true;
  }
  return false;
}

bool PosixFiles::follow_trusted_links(const std::string& path, std::string& name) {
  std::string why;
  return veltra::follow_trusted_links(path, name, why) || fail(why);
}

bool PosixFiles::read_file(const std::string& path, std::string& content) {
  std::string name;
  if (!follow_trusted_links(path, name)) return false;
  // Looked at before it is opened: opening a device can have effects of its own (a serial
  // port raises its control lines), and a FIFO would block.
  struct stat st;
  if (lstat(name.c_str(), &st) != 0) return fail_errno();
  if (!S_ISREG(st.st_mode)) return fail(kind_of(st.st_mode));
  const int fd = open_retrying(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return fail_errno();
  // It may have been swapped for something else in between.
  const dev_t device = st.st_dev;
  const ino_t inode = st.st_ino;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != device || st.st_ino != inode) {
    close(fd);
    return fail("changed while it was opened");
  }
  std::string data;
  char buf[65536];
  for (;;) {
    const ssize_t n = retry_on_eintr([&] { return ::read(fd, buf, sizeof buf); });
    if (n < 0) {
      const int saved = errno;
      close(fd);
      errno = saved;
      return fail_errno();
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    if (data.size() > kReadLimit) {
      close(fd);
      return fail("larger than " + std::to_string(kReadLimit / 1024) + " KB");
    }
  }
  close(fd);
  content = std::move(data);
  return true;
}

bool PosixFiles::write_file(const std::string& path, const std::string& content) {
  // A link stays a link and its target is replaced; a dangling one is replaced itself.
  std::string target;
  if (!follow_trusted_links(path, target)) return false;
  std::optional<mode_t> mode;
  std::optional<Owner> owner;
  struct stat st;
  if (lstat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return fail(kind_of(st.st_mode));
    if (write_protected(target)) return false;
    mode = st.st_mode & 0777;
    owner = Owner{st.st_uid, st.st_gid};
  } else {
    target = path;
  }
  return write_beside(target, content, mode, true, owner);
}

bool PosixFiles::write_new_file(const std::string& path, const std::string& content) {
  if (name_taken(path)) return fail(std::strerror(EEXIST));
  return write_beside(path, content, std::nullopt, false);
}

bool PosixFiles::write_copy(const std::string& path, const std::string& content,
                            const std::string& original) {
  std::string name;
  if (!follow_trusted_links(original, name)) return false;
  struct stat st;
  if (lstat(name.c_str(), &st) != 0) return fail_errno();
  if (name_taken(path)) return fail(std::strerror(EEXIST));
  return write_beside(path, content, st.st_mode & 0777, false);
}

bool PosixFiles::write_beside(const std::string& target, const std::string& content,
                              std::optional<mode_t> mode, bool replace,
                              std::optional<Owner> owner) {
  const SignalsHeld held;
  std::string temp;
  const int fd = make_temporary(target, temp);
  if (fd < 0) {
    // Where no file can be made, the folder is the cause, not the file.
    const int e = errno;
    if (e != EACCES && e != EPERM && e != EROFS) return fail_errno();
    char* where = realpath(folder_of(target).c_str(), nullptr);
    const std::string folder = where ? where : folder_of(target);
    std::free(where);
    return fail("the folder " + folder +
                (e == EROFS ? " is on a read-only file system" : " is not writable"));
  }
  // A file rewritten by root (sudo) stays its owner's: the new file takes the old one's owner
  // and group, or it is said whose it is now.
  if (owner) keep_owner(fd, target, *owner);
  bool ok = (!mode || fchmod(fd, *mode) == 0) && write_all(fd, content.data(), content.size()) &&
            fsync(fd) == 0;
  int saved = errno;
  ok = close(fd) == 0 && ok;
  if (ok) {
    ok = replace ? ::rename(temp.c_str(), target.c_str()) == 0
                 : rename_no_replace(temp.c_str(), target.c_str());
    saved = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    errno = saved;
    return fail_errno();
  }
  sync_folder(folder_of(target));
  return true;
}

void PosixFiles::keep_owner(int fd, const std::string& target, Owner owner) {
  struct stat now;
  if (fstat(fd, &now) != 0 || (now.st_uid == owner.uid && now.st_gid == owner.gid)) return;
  if (fchown(fd, owner.uid, owner.gid) == 0) return;
  const std::string why = std::strerror(errno);
  // The group alone may be kept where the owner cannot.
  if (now.st_uid != owner.uid && now.st_gid != owner.gid &&
      fchown(fd, static_cast<uid_t>(-1), owner.gid) == 0)
    now.st_gid = owner.gid;
  report(target + ": its owner (uid " + std::to_string(owner.uid) + ", gid " +
         std::to_string(owner.gid) + ") could not be kept (" + why + "); it now belongs to uid " +
         std::to_string(now.st_uid));
}

bool PosixFiles::remove_file(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT || fail_errno();
  if (!S_ISLNK(st.st_mode) && write_protected(path)) return false;
  return unlink(path.c_str()) == 0 || fail_errno();
}

bool PosixFiles::rename_file(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return fail_errno();
  if (S_ISREG(st.st_mode) && write_protected(from)) return false;
  return rename_no_replace(from.c_str(), to.c_str()) || fail_errno();
}

bool PosixFiles::file_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFiles::name_taken(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool PosixFiles::owned_by_operator(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return fail_errno();
  if (trusted_owner(st.st_uid)) return true;
  return fail(std::string(S_ISLNK(st.st_mode) ? "a link" : "a file") + " of another user (uid " +
              std::to_string(st.st_uid) + ")");
}

bool PosixFiles::folder_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> PosixFiles::list_folder(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path.c_str());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

void PosixFiles::report(const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
}

int PosixFiles::open_log(const std::string& path, bool truncate) {
  // Never waits: a FIFO of that name without a reader fails at once instead of holding up
  // the start. A log that is not a regular file (a terminal, a pipe) stays non-blocking, so a
  // reader that stops reading costs log lines, never the panel.
  std::string name;
  if (!follow_trusted_links(path, name)) return 0;
  const int fd = open_retrying(
      name.c_str(),
      O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | (truncate ? O_TRUNC : 0),
      0666);
  if (fd < 0) {
    const int e = errno;
    struct stat st;
    if (e == ENXIO)
      fail("a FIFO that no program reads");
    else if (lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      fail(kind_of(st.st_mode));
    else
      fail(std::strerror(e));
    return 0;
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) fcntl(fd, F_SETFL, O_APPEND);
  const int handle = next_handle_++;
  logs_[handle] = fd;
  return handle;
}

bool PosixFiles::append_log(int handle, const std::string& text) {
  auto it = logs_.find(handle);
  if (it == logs_.end()) return fail("not open");
  errno = 0;
  if (write_all(it->second, text.data(), text.size())) return true;
  return errno == 0 ? fail("nothing written") : fail_errno();
}

void PosixFiles::close_log(int handle) {
  auto it = logs_.find(handle);
  if (it == logs_.end()) return;
  close(it->second);
  logs_.erase(it);
}

}  // namespace veltra
