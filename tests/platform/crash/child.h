#pragma once
// Runs this test program again as a second process that executes one helper test,
// so that locks and crashes are tried across real process boundaries.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace crashkit {

// Set in the child only: which helper to run and on which table.
inline QByteArray role() { return qgetenv("VARDELIO_DBF_CHILD"); }
inline QString tablePath() { return qEnvironmentVariable("VARDELIO_DBF_TABLE"); }

#ifdef _WIN32

// The process handle; null when the child could not be started.
using Child = HANDLE;
// What waitFor() gives for a child ended by killHard() or dieHard().
constexpr int kKilled = -9;
constexpr UINT kKilledExitCode = 0xDEAD;

inline Child spawnSelf(const char* test, const QByteArray& childRole, const QString& table)
{
    wchar_t exe[32768];
    const DWORD length = GetModuleFileNameW(nullptr, exe, DWORD(std::size(exe)));
    if (length == 0 || length >= std::size(exe))
        return nullptr;
    std::wstring block;
    if (wchar_t* strings = GetEnvironmentStringsW()) {
        for (const wchar_t* e = strings; *e; e += wcslen(e) + 1)
            if (wcsncmp(e, L"VARDELIO_DBF_", 13) != 0)
                block.append(e).push_back(L'\0');
        FreeEnvironmentStringsW(strings);
    }
    block += L"VARDELIO_DBF_CHILD=" + QString::fromLatin1(childRole).toStdWString() + L'\0';
    block += L"VARDELIO_DBF_TABLE=" + table.toStdWString() + L'\0';
    block.push_back(L'\0');
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + QString::fromLatin1(test).toStdWString();
    // The child's own test report would only clutter the parent's.
    SECURITY_ATTRIBUTES inherited {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE quiet = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                               0, nullptr);
    STARTUPINFOW start {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = nullptr;
    start.hStdOutput = quiet;
    start.hStdError = quiet;
    PROCESS_INFORMATION process {};
    // Wine, with many programs starting at once, now and then refuses a start
    // that the next try makes.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0)
            Sleep(50);
        started = CreateProcessW(exe, command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, block.data(),
                                 nullptr, &start, &process);
    }
    CloseHandle(quiet);
    if (!started)
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

inline bool started(Child child) { return child != nullptr; }
inline void killHard(Child child) { TerminateProcess(child, kKilledExitCode); }
[[noreturn]] inline void dieHard()
{
    TerminateProcess(GetCurrentProcess(), kKilledExitCode);
    ExitProcess(kKilledExitCode);
}

inline int exitOf(Child child)
{
    DWORD code = 0;
    GetExitCodeProcess(child, &code);
    CloseHandle(child);
    return code == kKilledExitCode ? kKilled : int(code);
}

// Exit code of the child, or kKilled.
inline int waitFor(Child child)
{
    WaitForSingleObject(child, INFINITE);
    return exitOf(child);
}

// Whether the child has ended; its end as waitFor() gives it, then.
inline bool ended(Child child, int* how)
{
    if (WaitForSingleObject(child, 0) != WAIT_OBJECT_0)
        return false;
    *how = exitOf(child);
    return true;
}

#else

using Child = pid_t;
constexpr int kKilled = -SIGKILL;

inline Child spawnSelf(const char* test, const QByteArray& childRole, const QString& table)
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

inline bool started(Child child) { return child > 0; }
inline void killHard(Child child) { ::kill(child, SIGKILL); }
[[noreturn]] inline void dieHard()
{
    ::raise(SIGKILL);
    ::_exit(137);
}

inline int endOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

// Exit code of the child, or minus the signal that ended it.
inline int waitFor(Child child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return endOf(status);
}

// Whether the child has ended; its end as waitFor() gives it, then.
inline bool ended(Child child, int* how)
{
    int status = 0;
    if (waitpid(child, &status, WNOHANG) != child)
        return false;
    *how = endOf(status);
    return true;
}

#endif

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
