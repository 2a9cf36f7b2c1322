#pragma once
// Small POSIX steps shared by the save path, the backups of in-place saves and the recovery of
// unsaved text.

#include <string>

#include "app/Types.h"

namespace pemrin {

// Writes all of data at the descriptor's position; false on any error.
bool WriteAll(int fd, const char* data, std::size_t size);

// Reads the whole open file from its start; false on any error.
bool ReadAll(int fd, Bytes& out);

// The folder part of path ("." for a bare name, "/" for the root).
std::string FolderOf(const std::string& path);

// The last part of path.
std::string BaseNameOf(const std::string& path);

// Makes a rename, creation or removal in folder durable; a failure here leaves the files'
// contents as they are, so it is not reported.
void SyncFolder(const std::string& folder);

// Creates path anew (it must not exist) with mode and takes an exclusive flock on it: the file
// then belongs to this program for as long as the descriptor stays open. -1 on failure (errno).
int CreateLocked(const std::string& path, int mode);

// Takes the flock of an existing file when no running program holds it; the descriptor (the
// lock lasts until it is closed), or -1 when the file is missing or its owner still runs.
int LockIfAbandoned(const std::string& path);

// The fields of the program's small record files: each as its length in decimal, a line
// break, its bytes and a line break, so that any byte (a line break in a path) is kept.
void AppendField(Bytes& out, const Bytes& field);
// Reads the field at pos and moves pos past it; false when the bytes there are no field.
bool ReadField(const Bytes& in, std::size_t& pos, Bytes& field);

}  // namespace pemrin
