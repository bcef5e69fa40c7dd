// GameResDown: the process-wide resource-package downloader.
//
// Screens queue packages with downResFile (engine thread). One long-lived worker thread, started by
// the first package, takes them up one after the other, first in, first out: an archive already in the
// game's resource root is unpacked again (405, then 403 or 404); otherwise the older versions of the
// module are deleted, the archive "R<id>_<module>_<version>_<name>.zip" is downloaded from the
// package's base address (DownLoadFile: 406 progress, then 401 or 400) and, when it arrived, unpacked
// into the resource root (403, or 404 when the archive is corrupt or an entry would land outside the
// root; the archive then stays). A package queued at any time, also while the worker is finishing
// another, is always taken up.
//
// Events: the worker hears DownLoadFile's events on its own thread, copies each event and its payload
// (the package, or the two progress doubles) and raises it to this producer's listeners on the engine
// thread through the engine's hand-off, in the order they happened. So listeners (every screen) join,
// leave and hear on the engine thread only, and a listener that left before an event is raised does
// not hear it. The queue, the busy flag and the resource root are guarded by the queue lock; no event
// is raised while it is held.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Core/GameEventProducer.h"
#include "Core/IGameEvent.h"
#include "Core/res/DownRes.h"
#include "Core/util/CThread.h"

class GameResDown : public IGameEvent, public GameEventProducer, public CThread {
public:
    static GameResDown* instance();

    // Engine thread. Queues one package; a module or name that could leave the resource root (empty,
    // or holding "/", "\", ".." or a NUL) is refused with a log line.
    void downResFile(const std::string& url, int id, int version, const std::string& module,
                     const std::string& name);

    // The engine's writable path + "V" + id + "/".
    static std::string getResPath(int id);
    // Whether name can be one component of a path below the resource root: not empty, and holding no
    // "/", "\\", ".." or NUL. Names from the server and the configuration must pass before they join a path.
    static bool isPlainName(const std::string& name);
    static std::string getFileName(int id, int version, const std::string& module, const std::string& name);
    static bool isFileExist(int id, int version, const std::string& module, const std::string& name);
    static bool isFileExist(const std::string& path);
    static bool isFile(const std::string& path);
    // The regular files directly in dir ("dir/entry"), in directory order.
    static std::vector<std::string> getFiles(const std::string& dir);
    // Deletes every path whose file name contains prefix.
    static void deleteResFile(const std::vector<std::string>& paths, const std::string& prefix);

    // Worker thread: DownLoadFile's events.
    void onGameEvent(int source, int id, void* data) override;

    // The worker loop: waits for packages and handles them until the downloader is destroyed.
    int Run() override;

    // Packages waiting (the one being handled not counted).
    size_t queuedPackages();
    bool isBusy();

private:
    GameResDown();
    ~GameResDown() override;

    void handle(const DownRes& package, const std::string& root);
    void unpack();
    // Raises the event on the engine thread (the payload copied), in order.
    void post(int id);
    void post(int id, const DownRes& package);
    void postProgress(double total, double received);

    // Worker only.
    DownRes m_curRes;
    std::string m_curRoot;

    std::mutex m_queueLock;
    std::condition_variable m_queueReady;
    std::deque<DownRes> m_queue;
    std::string m_resRoot;
    bool m_busy = false;
    bool m_stopping = false;
};
