#pragma once
// Where a save really writes, and the temporary files a save makes beside it.

#include <string>

namespace pemrin {

// The file a save of path writes: path itself, or the file a chain of symbolic links ends in,
// also when that file does not exist (yet). Empty when the links go round in a circle.
std::string ResolveWriteTarget(const std::string& path);

// Creates a new temporary file ".NAME.PID.N.tmp" beside target (the umask applies to its mode)
// and locks it for as long as the descriptor is open. The descriptor or -1 (errno set); name
// gets the file's path.
int CreateTemporaryBeside(const std::string& target, std::string& name);

// Removes the temporary files of target's name beside it whose program no longer runs (its
// process is gone and nothing holds the file's lock): the litter of a save that was killed.
void RemoveAbandonedTemporaries(const std::string& target);

}  // namespace pemrin
