/*
 * Queues resource packages and lets one worker thread download and unpack them in turn.
 * downResFile puts a package in the queue and starts or wakes the worker; Run takes it out and
 * handle either unpacks an archive already on disk or calls DownLoadFile, whose events come back
 * through onGameEvent, where a finished download is unpacked. Results reach listeners through the
 * post methods, which hand them to the engine thread. The queue and its flags are shared under
 * m_queueLock, while the current package and root belong to the worker.
 */
#include "Core/res/GameResDown.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "Core/GameEventIds.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/zip/ZipExtract.h"
#include "Core/res/DownLoadFile.h"

namespace {

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

GameResDown* GameResDown::instance() {
    static GameResDown* const downloader = new GameResDown();
    return downloader;
}

// The release flag is set from the start, so a new worker enters Run without polling for it.
GameResDown::GameResDown() : CThread(true) {
    // Joining here puts the listener in place before any package can be queued.
    DownLoadFile::instance()->addListener(this);
}

GameResDown::~GameResDown() {
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        // Set under the lock so that the worker cannot miss it between testing its wait condition
        // and going to sleep.
        m_stopping = true;
    }
    m_queueReady.notify_all();
    // The worker uses this class's members, so it must be out before they are destroyed, and
    // before the listener is removed.
    waitForWorkers();
    DownLoadFile::instance()->removeListener(this);
}

std::string GameResDown::getResPath(int id) {
    return engine::FileUtils::instance().writablePath() + "V" + std::to_string(id) + "/";
}

bool GameResDown::isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string GameResDown::getFileName(int id, int version, const std::string& module,
                                     const std::string& name) {
    // Id 12, version 3, module "head" and name "default" give "R12_head_3_default.zip".
    return "R" + std::to_string(id) + "_" + module + "_" + std::to_string(version) + "_" + name + ".zip";
}

bool GameResDown::isFileExist(int id, int version, const std::string& module, const std::string& name) {
    return isFileExist(getResPath(id) + getFileName(id, version, module, name));
}

bool GameResDown::isFileExist(const std::string& path) {
    // True for a directory as well, which downResFile relies on when it tests the resource root.
    return ::access(path.c_str(), F_OK) == 0;
}

bool GameResDown::isFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> GameResDown::getFiles(const std::string& dir) {
    std::vector<std::string> files;
    DIR* handle = ::opendir(dir.c_str());
    // A folder that cannot be opened counts as empty.
    if (!handle) return files;
    while (dirent* entry = ::readdir(handle)) {
        const std::string path = dir + "/" + entry->d_name;
        // The entries "." and ".." are directories, so isFile drops them along with subfolders.
        if (isFile(path)) files.push_back(path);
    }
    ::closedir(handle);
    return files;
}

void GameResDown::deleteResFile(const std::vector<std::string>& paths, const std::string& prefix) {
    for (const std::string& path : paths) {
        if (baseName(path).find(prefix) != std::string::npos) std::remove(path.c_str());
    }
}

size_t GameResDown::queuedPackages() {
    std::lock_guard<std::mutex> lock(m_queueLock);
    return m_queue.size();
}

bool GameResDown::isBusy() {
    std::lock_guard<std::mutex> lock(m_queueLock);
    return m_busy;
}

void GameResDown::downResFile(const std::string& url, int id, int version, const std::string& module,
                              const std::string& name) {
    const std::string root = getResPath(id);
    // Both strings become part of a file name, so they are tested before anything is created or
    // queued.
    if (!isPlainName(module) || !isPlainName(name)) {
        engine::log("downResFile: refused a package name that leaves the resource folder");
        return;
    }
    engine::log("savePath:%s, filename:%s", root.c_str(), getFileName(id, version, module, name).c_str());
    if (!isFileExist(root)) {
        // mkdir makes one level only, so the parent has to exist first.
        engine::FileUtils::makeDirectories(engine::FileUtils::instance().writablePath());
        // The second existence test accepts a folder that appeared after the first one.
        if (::mkdir(root.c_str(), 0700) != 0 && !isFileExist(root))
            engine::log("downResFile: cannot create %s", root.c_str());
    }
    bool start = false;
    {
        // Adding the package and testing m_busy under one lock means that only the caller who
        // finds the worker idle starts it.
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_resRoot = root;
        m_queue.push_back(DownRes{id, version, module, name, url});
        if (!m_busy) {
            m_busy = true;
            start = true;
        }
    }
    if (start) {
        // A failed start clears the running flag, and a thread started with it clear would end
        // without calling Run.
        SetRunning(true);
        if (!onStart()) {
            engine::log("downResFile: the download worker could not start");
            std::lock_guard<std::mutex> lock(m_queueLock);
            // The package stays queued, and the next downResFile call tries to start the worker
            // again.
            m_busy = false;
        }
    } else {
        // If the worker is busy nobody hears this, but it tests the queue before it sleeps, so the
        // package is still found.
        m_queueReady.notify_one();
    }
}

int GameResDown::Run() {
    while (true) {
        DownRes package;
        std::string root;
        {
            std::unique_lock<std::mutex> lock(m_queueLock);
            m_queueReady.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Stopping comes before the queue: packages still waiting are not handled.
            if (m_stopping) {
                m_busy = false;
                return 0;
            }
            package = m_queue.front();
            m_queue.pop_front();
            root = getResPath(package.id);
        }
        // Runs with the lock released, so a long download does not block callers that queue
        // packages.
        handle(package, root);
    }
}

void GameResDown::handle(const DownRes& package, const std::string& root) {
    // Set before the download starts, because unpack reads them when the done event arrives.
    m_curRes = package;
    m_curRoot = root;
    const std::string archive = getFileName(package.id, package.version, package.module, package.name);
    engine::log(" runaction savePath:%s, filename:%s", root.c_str(), archive.c_str());
    // DownLoadFile gives an archive this name only after a complete transfer, so a partial
    // download is not found here.
    if (isFileExist(root + archive)) {
        post(RES_EVT_ALREADY_PRESENT, package);
        unpack();
        return;
    }
    // getFiles adds its own slash, so the root's last one is cut. The prefix leaves out the
    // version: "R12_head_" matches "R12_head_2_default.zip" and also a leftover ".tmp" of that
    // module.
    deleteResFile(getFiles(root.substr(0, root.size() - 1)),
                  "R" + std::to_string(package.id) + "_" + package.module + "_");
    // The result is not needed: onGameEvent has already posted the outcome, and unpacked the
    // archive, before this call returns.
    DownLoadFile::instance()->downLoadFile(package.url + archive, root + archive);
}

void GameResDown::unpack() {
    const std::string archive = getFileName(m_curRes.id, m_curRes.version, m_curRes.module, m_curRes.name);
    if (engine::unzipTo(m_curRoot + archive, m_curRoot)) {
        post(RES_EVT_READY, m_curRes);
    } else {
        engine::log("unpack failed: %s", archive.c_str());
        post(RES_EVT_UNZIP_FAILED, m_curRes);
    }
}

void GameResDown::onGameEvent(int, int id, void* data) {
    switch (id) {
        case RES_EVT_DOWNLOAD_FAILED:
            post(RES_EVT_DOWNLOAD_FAILED);
            break;
        case RES_EVT_PROGRESS: {
            const double* progress = static_cast<const double*>(data);
            // Passes the numbers by value, since the array is gone once DownLoadFile's callback
            // returns.
            if (progress) postProgress(progress[0], progress[1]);
            break;
        }
        case RES_EVT_DOWNLOAD_DONE:
            post(RES_EVT_DOWNLOAD_DONE);
            unpack();
            break;
        default:
            break;
    }
}

void GameResDown::post(int id) {
    engine::postToEngine([this, id] { fireEvent(0, id); });
}

void GameResDown::post(int id, const DownRes& package) {
    DownRes copy = package;
    // The closure owns its copy because the worker may be on another package by the time the event
    // is raised; mutable allows the non-const payload pointer.
    engine::postToEngine([this, id, copy]() mutable { fireEvent(0, id, static_cast<void*>(&copy)); });
}

void GameResDown::postProgress(double total, double received) {
    engine::postToEngine([this, total, received] {
        // Builds the array anew on the engine thread, valid while the listeners run.
        double progress[2] = {total, received};
        fireEvent(0, RES_EVT_PROGRESS, static_cast<void*>(progress));
    });
}
