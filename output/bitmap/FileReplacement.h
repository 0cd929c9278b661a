#pragma once
// Writing a whole file so that its name never shows a part of it.

#include <cstdint>
#include <filesystem>
#include <span>

namespace slide_rule {

// Writes the bytes to a new temporary file in the file's directory and, once
// they are all written and the file is closed, renames it over `path`. An
// earlier file of that name stays intact until then, and a symbolic link
// standing under the name is replaced, never written through. Throws
// EFCreateError when the file cannot be created or put in place, EWriteError
// when a write falls short; the temporary file is removed on failure.
void ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The same for a file made of pieces that lie apart in memory, written in order.
using FilePieces = std::span<const std::span<const std::uint8_t>>;
void ReplaceFile(const std::filesystem::path& path, FilePieces pieces);

}  // namespace slide_rule
