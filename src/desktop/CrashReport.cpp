#include "desktop/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// A signal handler reaches nothing but static storage; this is the one place the game keeps
// state outside its runtime. Written once before the handlers go in, only read after.
char crashFolder[4096];
// Stack overflows arrive on a stack that has no room left, so the handler runs on its own.
alignas(16) char alternateStack[64 * 1024];
bool alternateStackSet = false;

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV, a bad memory access";
        case SIGABRT:
            return "SIGABRT, an abort";
        case SIGFPE:
            return "SIGFPE, an arithmetic fault";
        case SIGILL:
            return "SIGILL, an illegal instruction";
        case SIGBUS:
            return "SIGBUS, a bad memory access";
        default:
            return "an unexpected signal";
    }
}

void Append(char*& at, const char* text) {
    size_t n = std::strlen(text);
    std::memcpy(at, text, n);
    at += n;
}

void AppendDigits(char*& at, long value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        at[i] = char('0' + value % 10);
        value /= 10;
    }
    at += width;
}

void WriteText(int fd, const char* text) {
    ssize_t ignored = write(fd, text, std::strlen(text));
    (void)ignored;
}

void OnFatalSignal(int signal) {
    char path[sizeof crashFolder + 64];
    char* at = path;
    Append(at, crashFolder);
    Append(at, "/");
    CrashFileName(time(nullptr), at);

    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        WriteText(fd, "zfps died of ");
        WriteText(fd, SignalName(signal));
        WriteText(fd, "\nbacktrace, innermost first:\n");
        void* frames[64];
        int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, fd);
        close(fd);
    }
    WriteText(STDERR_FILENO, "zfps: crashed; the report is in ");
    WriteText(STDERR_FILENO, path);
    WriteText(STDERR_FILENO, "\n");

    // Die of the same signal, with the default action, from where it happened.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

}  // namespace

void CrashFileName(std::time_t when, char* out) {
    // Civil date from days since 1970 (Howard Hinnant's algorithm): no gmtime, which may lock.
    long seconds = long(when);
    long days = seconds / 86400, inDay = seconds % 86400;
    if (inDay < 0) {
        inDay += 86400;
        days -= 1;
    }
    long z = days + 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long dayOfEra = z - era * 146097;
    long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long monthIndex = (5 * dayOfYear + 2) / 153;
    long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    char* at = out;
    Append(at, "crash-");
    AppendDigits(at, year, 4);
    AppendDigits(at, month, 2);
    AppendDigits(at, day, 2);
    Append(at, "T");
    AppendDigits(at, inDay / 3600, 2);
    AppendDigits(at, inDay / 60 % 60, 2);
    AppendDigits(at, inDay % 60, 2);
    Append(at, "Z.txt");
    *at = '\0';
}

void InstallCrashReport(const std::filesystem::path& folder) {
    std::string text = folder.string();
    size_t n = std::min(text.size(), sizeof crashFolder - 1);
    std::memcpy(crashFolder, text.data(), n);
    crashFolder[n] = '\0';

    // backtrace loads its unwinder on first use, which is not safe inside a handler: do it now.
    void* warmUp[1];
    backtrace(warmUp, 1);

    if (!alternateStackSet) {
        stack_t stack{};
        stack.ss_sp = alternateStack;
        stack.ss_size = sizeof alternateStack;
        alternateStackSet = sigaltstack(&stack, nullptr) == 0;
    }
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int signal : kFatalSignals) sigaction(signal, &action, nullptr);
}
