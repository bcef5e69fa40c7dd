// The signing keys of the web addresses and of the profile change.
//
// The keys are settings of the system, kept in the packaged file "signkeys.json" (read through the
// engine's file utility, so the resource search paths apply): SIGNKEY_PLAT signs the platform's
// web-page addresses, SIGNKEY_MODIFY the profile change. The web services hold the same values. A
// missing file or member gives the empty text (logged once, without any value). Keys are never logged.
// Any thread; the file is read once it is found.
#pragma once

#include <string>

namespace signkeys {

std::string platKey();
std::string modifyKey();

}  // namespace signkeys
