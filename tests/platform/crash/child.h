#pragma once
// Runs this test program again as a second process that executes one helper test,
// so that locks and crashes are tried across real process boundaries.
#include <QByteArray>
#include <QFile>
#include <QThread>
#include <QElapsedTimer>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace crashkit {

// Set in the child only: which helper to run and on which table.
inline QByteArray role() { return qgetenv("VARDELIO_DBF_CHILD"); }
inline QString tablePath() { return qEnvironmentVariable("VARDELIO_DBF_TABLE"); }

inline pid_t spawnSelf(const char* test, const QByteArray& childRole, const QString& table)
{
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0)
        return -1;
    exe[length] = '\0';
    const std::string filter = std::string("--gtest_filter=") + test;
    std::vector<std::string> settings {"VARDELIO_DBF_CHILD=" + childRole.toStdString(),
                                       "VARDELIO_DBF_TABLE=" + table.toStdString()};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "VARDELIO_DBF_", 13) != 0)
            env.push_back(*e);
    for (std::string& s : settings)
        env.push_back(s.data());
    env.push_back(nullptr);
    char* argv[] = {exe, const_cast<char*>(filter.c_str()), nullptr};
    // The child's own test report would only clutter the parent's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, exe, &quiet, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&quiet);
    return result == 0 ? pid : -1;
}

// Exit code of the child, or minus the signal that ended it.
inline int waitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

inline bool waitForFile(const QString& path, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path)) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

inline void touch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

} // namespace crashkit
