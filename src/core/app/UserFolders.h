#pragma once
// The user's own folders, as the XDG base directory rules name them: each from its environment
// variable when that holds an absolute path, else from HOME. Each ends in "pemrin/" and is
// created (with its parents, mode 0700) only when asked for with `create`.

#include <string>

namespace pemrin {

// $XDG_CONFIG_HOME/pemrin/, by default ~/.config/pemrin/: the settings file of a system-wide
// installation.
std::string UserConfigFolder(bool create = false);

// $XDG_DATA_HOME/pemrin/, by default ~/.local/share/pemrin/: the user's own templates and
// dictionaries.
std::string UserDataFolder(bool create = false);

// $XDG_STATE_HOME/pemrin/, by default ~/.local/state/pemrin/: recovery files of unsaved text and
// backups of files being rewritten.
std::string UserStateFolder(bool create = false);

// $XDG_CACHE_HOME/pemrin/, by default ~/.cache/pemrin/: preview copies of documents whose own
// folder cannot be written.
std::string UserCacheFolder(bool create = false);

}  // namespace pemrin
