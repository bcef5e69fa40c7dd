// Zip extraction into a folder.
//
// unzipTo(archive, dir) unpacks every entry of the archive under dir, creating folders (dir too) and
// replacing files that exist. Before anything is written, every entry name is checked: an empty or
// absolute name, a ".." component, a backslash, a NUL byte, a name that resolves outside dir (also
// through a link already inside dir), and an entry that is a symbolic link or any other special file
// make the whole archive refused: false, nothing written. A corrupt or unreadable archive gives
// false. Each file is written to a temporary name beside its target and renamed when complete, so a
// failure leaves no half-written file; entries completed before the failure stay.
// Limits: an archive whose entries number more than `maxEntries`, or whose sizes as its directory
// declares them add up to more than `maxTotalBytes`, is refused before anything is written, like an
// unsafe one. The bytes actually unpacked are counted as well, since a directory can lie: the
// entry that would pass the cap fails like a corrupt one.
// Any thread; calls on different folders may run at once. Failures are logged without file contents.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct UnzipLimits {
    // A resource package holds sounds or pictures of a few megabytes in all; 256 MiB is far above
    // any, yet keeps a package of a megabyte from filling a phone's storage (deflate reaches about
    // 1000:1, so such a package can claim a gigabyte).
    std::uint64_t maxTotalBytes = std::uint64_t{256} << 20;
    // Packages hold tens to hundreds of files; each entry costs a file and a folder look-up.
    std::uint64_t maxEntries = 10000;
};

bool unzipTo(const std::string& archive, const std::string& dir, const UnzipLimits& limits = UnzipLimits());

}  // namespace engine
