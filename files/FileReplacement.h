#pragma once
// Writing a whole file so that its name never shows a part of it and nothing
// is left behind: not on failure, not when the process is interrupted.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace slide_rule {

// Writes the file's contents to the descriptor, in order, from its start;
// throws (WriteFailure, say) to give the file up.
using FileWriter = std::function<void(int fd)>;

enum class TemporaryFiles {
  // No name until the contents are complete; a named file where the
  // filesystem cannot make unnamed ones.
  Unnamed,
  // A hidden ".NAME.XXXXXX" beside the final name from the start.
  Named,
};

// Creates or replaces `path` with what the writer writes. The contents go to
// a temporary file in path's directory and take the final name in one step
// once complete: a file already there stays intact until then. A new file
// gets the mode 0666 under the umask; a file that replaces a regular file
// keeps that file's permissions, and its owner and group where the user may
// give them (as editors and cp keep them). A symbolic link under the name is
// replaced, never written through. Anything else that is not a regular file
// under the name (directory, FIFO, device, socket), and a regular file the
// user may not write, is refused and left as it is.
// Throws EFCreateError when the file cannot be created, is refused or cannot
// be put in place, EWriteError naming the file and the reason when a write
// fails (a WriteFailure of the writer's included), and whatever else the
// writer throws; in every case nothing new is left in the directory.
// A temporary file that has a name is removed if SIGHUP, SIGINT or SIGTERM
// ends the process meanwhile (see PendingTemporaryName). SIGXFSZ is ignored
// meanwhile, so that a file-size limit is a write that fails (EFBIG).
void ReplaceFile(const std::filesystem::path& path, const FileWriter& writer,
                 TemporaryFiles temporaryFiles = TemporaryFiles::Unnamed);

// The same for bytes in memory, and for a file made of pieces that lie apart
// in memory, written in order.
using FilePieces = std::span<const std::span<const std::uint8_t>>;
void ReplaceFile(const std::filesystem::path& path, FilePieces pieces);
void ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Writes all pieces to the descriptor, retrying where a signal cut a write
// short; the errno of a write that fails (EIO for one that writes nothing),
// else 0.
int TryWriteAll(int fd, FilePieces pieces);

// Writes all pieces to the descriptor; WriteFailure with the errno when a
// write fails (EIO when it writes nothing).
void WriteAll(int fd, FilePieces pieces);
void WriteAll(int fd, std::span<const std::uint8_t> bytes);

}  // namespace slide_rule
