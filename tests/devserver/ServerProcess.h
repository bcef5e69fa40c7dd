// The dev server program as a child process, for tests and benchmarks that drive it from outside:
// started on free loopback ports with a scenario written to a fresh folder and its output (the port
// lines, then the log) going to a file there. The program is the one built with the tests
// (DEVSERVER_PROGRAM), or the one named by HALL_DEVSERVER, so that two builds can be compared.
// The destructor stops it (SIGTERM, then waits) and removes the folder. One thread uses it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace devserver_test {

class ServerProcess {
public:
    explicit ServerProcess(const std::string& scenarioJson, const std::vector<std::string>& extraArgs = {}) {
        char dir[] = "/tmp/devserver_program_XXXXXX";
        if (!mkdtemp(dir)) return;
        m_dir = dir;
        std::ofstream(m_dir + "/scenario.json") << scenarioJson;
        std::vector<std::string> args = {program(), "--game-port", "0", "--web-port", "0", "--max-seconds", "300",
                                         "--scenario", m_dir + "/scenario.json"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        m_pid = spawn(args, m_dir + "/server.log");
        // The first line of its output names the game port.
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             m_pid > 0 && m_port <= 0 && std::chrono::steady_clock::now() < end;) {
            std::istringstream in(log());
            std::string word;
            int port = 0;
            if (in >> word >> port && word == "game-port")
                m_port = port;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~ServerProcess() {
        stop();
        if (m_dir.empty()) return;
        std::remove((m_dir + "/scenario.json").c_str());
        std::remove((m_dir + "/server.log").c_str());
        rmdir(m_dir.c_str());
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return m_port; }
    // What the program has written so far.
    std::string log() const {
        std::ifstream in(m_dir + "/server.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // SIGTERM and wait; the exit status (-1 when it was not running).
    int stop() {
        if (m_pid <= 0) return -1;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The program's CPU time so far in seconds: user and kernel.
    void cpu(double& user, double& kernel) const {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/stat");
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream fields(all.substr(all.rfind(')') + 2));
        std::string f;
        long ticks[2] = {0, 0};
        for (int i = 3; i <= 15 && fields >> f; ++i)
            if (i >= 14) ticks[i - 14] = std::atol(f.c_str());
        double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
        user = static_cast<double>(ticks[0]) / hz;
        kernel = static_cast<double>(ticks[1]) / hz;
    }

    // Runs the program with `args` to its end; its exit status, and what it wrote in `output` when
    // asked for.
    static int exitStatus(const std::vector<std::string>& args, std::string* output = nullptr) {
        std::vector<std::string> all = {program()};
        all.insert(all.end(), args.begin(), args.end());
        char path[] = "/tmp/devserver_output_XXXXXX";
        const int fd = output ? mkstemp(path) : -1;
        if (fd >= 0) ::close(fd);
        pid_t pid = spawn(all, fd >= 0 ? path : "/dev/null");
        int status = 0;
        waitpid(pid, &status, 0);
        if (fd >= 0) {
            std::ifstream in(path);
            output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            std::remove(path);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static std::string program() {
        const char* bin = std::getenv("HALL_DEVSERVER");
        return bin && *bin ? bin : DEVSERVER_PROGRAM;
    }
    static pid_t spawn(std::vector<std::string> args, const std::string& outPath) {
        pid_t pid = fork();
        if (pid != 0) return pid;
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        unsetenv("HALL_QUIET_LOG");  // the program logs as it does for the demo
#ifdef DEVSERVER_EMULATOR
        // A cross build's program runs under the emulator that runs this test.
        argv.insert(argv.begin(), const_cast<char*>(DEVSERVER_EMULATOR));
#endif
        execv(argv[0], argv.data());
        _exit(127);
    }

    std::string m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace devserver_test
