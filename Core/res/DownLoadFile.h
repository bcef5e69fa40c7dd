// DownLoadFile: the process-wide single-file downloader underneath the resource downloader.
//
// downLoadFile(url, target) transfers synchronously on the calling thread with its own libcurl easy
// handle (libcurl's global state is set up once per process, never torn down here): the body goes to
// target + ".tmp", progress is raised as event 406 (two doubles: total, received), and a finished
// transfer with a 2xx status (after redirects) is renamed to target and raised as 401. Anything else
// (no handle, the file cannot be opened, a transport error, an HTTP error status, a package over the
// size limit by its declared length or by what arrived, a stalled transfer, a failed rename) deletes
// target + ".tmp" and target and raises 400. The limits (setLimits, from the configuration at
// start-up) apply to the transfers that start after they are set; any thread may set them. Events have source 0 and are raised on the
// calling thread; its one listener is the resource downloader. Not re-entrant: one download at a time.
#pragma once

#include <mutex>
#include <string>

#include "Core/GameEventProducer.h"
#include "Core/res/DownloadLimits.h"

class DownLoadFile : public GameEventProducer {
public:
    static DownLoadFile* instance();

    // True when the file arrived whole (401 was raised).
    bool downLoadFile(const std::string& url, const std::string& target);
    static std::string getDownFileTempName(const std::string& target) { return target + ".tmp"; }

    void setLimits(const DownloadLimits& limits);
    DownloadLimits limits();

private:
    // Its one listener joins before the first download and leaves after the last.
    DownLoadFile() : GameEventProducer(Threads::kSetBeforeEvents) {}
    bool fail();

    std::string m_target;
    std::mutex m_limitsLock;
    DownloadLimits m_limits;
};
