#pragma once
// File-name helpers. The path delimiter is "/"; names are UTF-8 as the system takes them.
#include <string>
#include <string_view>

inline constexpr char PathDelim = '/';

// "dir/sub/name.ext" -> "dir/sub/"; "name.ext" -> "".
std::string ExtractFilePath(std::string_view fileName);
// "dir/sub/" without the trailing delimiter: "dir/sub".
std::string ExtractFileDir(std::string_view fileName);
// "dir/sub/name.ext" -> "name.ext".
std::string ExtractFileName(std::string_view fileName);
// The extension with its dot, from the last dot of the name part: "a/b.tar.gz" -> ".gz"; "" if none.
std::string ExtractFileExt(std::string_view fileName);
// Replaces the extension (or appends one when there is none); ext includes its dot or is empty.
std::string ChangeFileExt(std::string_view fileName, std::string_view ext);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);
// True for an existing regular file (or a link to one); false for a folder.
bool FileExists(std::string_view fileName);
bool DirectoryExists(std::string_view directory);
