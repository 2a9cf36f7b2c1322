#pragma once
// Where each of the program's own files is found. The program's folder holds what was
// installed (dictionaries, templates, and the settings file of a copy in a folder of one's
// own); when the program is installed where its user cannot write, the settings go to the
// user's configuration folder, and the user's data folder holds templates and dictionaries of
// their own that take the place of the installed ones of the same name. Paths are bytes.

#include <string>
#include <vector>

namespace pemrin {

// The settings file: exeDir + "pemrin.ini" when that file can be written, or does not exist and
// exeDir can be written; else pemrin.ini in the user's configuration folder (made if missing).
std::string SettingsFilePath(const std::string& exeDir);

// A dictionary or the default template by its name: the user's copy when there is one, else
// the program's.
std::string DataFilePath(const std::string& exeDir, const std::string& name);

struct TemplateFile {
  std::string name;  // the file name, e.g. "new.tlt"
  std::string path;  // the full path
};

// The templates (names ending in ".tlt", any letter case) of the program's folder and of the
// user's, one per name, the user's where both have it; sorted by name, letters without case.
std::vector<TemplateFile> ListTemplates(const std::string& exeDir);

// Where Save as template writes the template `fileName`: over the user's template of that name
// when there is one (it is the one New lists); else into the program's folder when it can be
// written; else into the user's data folder (made if missing).
std::string TemplateSavePath(const std::string& exeDir, const std::string& fileName);

}  // namespace pemrin
