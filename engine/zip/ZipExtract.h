// Zip extraction into a folder.
//
// unzipTo(archive, dir) unpacks every entry of the archive under dir, creating folders (dir too) and
// replacing files that exist. Before anything is written, every entry name is checked: an empty or
// absolute name, a ".." component, a backslash, a NUL byte, a name that resolves outside dir (also
// through a link already inside dir), and an entry that is a symbolic link or any other special file
// make the whole archive refused: false, nothing written. A corrupt or unreadable archive gives
// false. Each file is written to a temporary name beside its target and renamed when complete, so a
// failure leaves no half-written file; entries completed before the failure stay.
// Any thread; calls on different folders may run at once. Failures are logged without file contents.
#pragma once

#include <string>

namespace engine {

bool unzipTo(const std::string& archive, const std::string& dir);

}  // namespace engine
