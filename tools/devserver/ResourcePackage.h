// Resource packages: the zip archive of one module, built from the sub-folder of that name in the
// dev server's resource folder. Archive names follow "R<game id>_<module>_<version>_<name>.zip".
// Thread-agnostic; each call builds its archive in a temporary file of its own.
#pragma once

#include <string>

namespace devserver {

struct PackageName {
    int gameId = 0;
    std::string module;
    int version = 0;
    std::string name;
};

// Reads an archive name; false for anything but the pattern above with a module and a name of
// letters, digits, '-' and '_' (so the name can never reach outside the resource folder).
bool parsePackageName(const std::string& fileName, PackageName& out);

// Zips every regular file under `folder` (recursively; entry names relative to it, '/'-separated),
// into `zipBytes`. False with a message when the folder cannot be read or the archive not written.
bool zipFolder(const std::string& folder, std::string& zipBytes, std::string& error);

}  // namespace devserver
