// Files in the working folder (or any path), and append-only logs written through at once.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace veltra {

class FileSystem {
 public:
  // The largest file read_file takes: the programs' own files are a few kilobytes.
  static constexpr std::size_t kReadLimit = 512 * 1024;

  virtual ~FileSystem() = default;
  // Links are followed only when they belong to the operator or root: a link of another user,
  // planted in a folder others can write to, is neither read nor written through (it fails
  // with the reason); it is kept, as a file would be.
  //
  // Reads a whole regular file of at most kReadLimit bytes. Anything else (missing, a FIFO, a
  // device, a folder, a larger file) fails at once, without blocking and without opening a
  // device; last_error() says why.
  virtual bool read_file(const std::string& path, std::string& content) = 0;
  // Replaces the file atomically: a temporary file beside it (the name, ".tmp" and six letters
  // or digits), flushed to disk, renamed over it. On failure the old file is untouched. A
  // write-protected file is never replaced. The new file keeps the old one's permission bits,
  // owner and group (a rewrite by root stays the operator's); where the owner cannot be kept
  // it is reported. A folder where no file can be made is named as the cause.
  virtual bool write_file(const std::string& path, const std::string& content) = 0;
  // Creates a new file as write_file does, but fails when anything has that name already.
  virtual bool write_new_file(const std::string& path, const std::string& content) = 0;
  // As write_new_file, for a copy of original kept aside: it gets original's permission bits
  // (a private file stays private), where a new file gets what the umask leaves.
  virtual bool write_copy(const std::string& path, const std::string& content,
                          const std::string& original) = 0;
  // A missing file is no error; a write-protected one is not removed.
  virtual bool remove_file(const std::string& path) = 0;
  // Never replaces: fails when `to` is taken or `from` is write-protected.
  virtual bool rename_file(const std::string& from, const std::string& to) = 0;
  // A regular file (links followed).
  virtual bool file_exists(const std::string& path) = 0;
  // Anything by that name: a file, a FIFO, a device, a folder, a link (even a dangling one).
  virtual bool name_taken(const std::string& path) = 0;
  // The name itself (a link not followed) belongs to the operator or root; false, with
  // last_error() naming the owner, for anyone else's, or when nothing has the name.
  virtual bool owned_by_operator(const std::string& path) = 0;
  virtual bool folder_exists(const std::string& path) = 0;
  // Names of the entries of a folder ("." the working folder), empty when it cannot be read.
  virtual std::vector<std::string> list_folder(const std::string& path) = 0;
  // Why the last operation that failed did so, in a few words ("write-protected").
  virtual std::string last_error() = 0;
  // Tells the user about a file (or a port) that could not be used: one line on the error
  // output.
  virtual void report(const std::string& line) = 0;
  // Opens a log for appending (truncate: created anew). Handle above 0, or 0 on failure, with
  // last_error() saying why.
  virtual int open_log(const std::string& path, bool truncate) = 0;
  // Appends the text as given (callers add their line end); it reaches the file at once.
  // False when not all of it did (a full disk, a reader that stopped); last_error() says why.
  virtual bool append_log(int handle, const std::string& text) = 0;
  virtual void close_log(int handle) = 0;
};

// The entry of folder whose name is `name` in any letter case ("VELTRA.CFG" for "veltra.cfg"),
// the exact spelling first, that belongs to the operator or root; `name` itself when there is
// none at all. Another user's spelling is passed over and reported; "" when only such are there.
std::string name_in_any_case(FileSystem& files, const std::string& folder, const std::string& name);

// The first of "<name>.bad", "<name>.bad.1", ".bad.2", ... up to ".bad.999" that nothing has
// taken, for a copy kept aside (a copy kept before is never replaced); "" when all are taken.
std::string free_aside_name(FileSystem& files, const std::string& name);

// Removes the temporaries that write_file and write_new_file leave in the working folder when
// the program is killed in the middle of a write, for `name` and the names that begin with it
// ("savmem.dat.bad.1"); the files themselves are always whole.
void remove_stale_temporaries(FileSystem& files, const std::string& name);

}  // namespace veltra
