#pragma once
// Runs a piece of a test in a forked child, where a fault of the machine can be
// arranged without touching the test process: a file size limit (a full disk
// that holds for root too), a private mount namespace with a scratch tmpfs, or
// an unprivileged user. What the child writes to standard error comes back.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace boardlark::testing {

// The exit status of a child that could not arrange its fault.
inline constexpr int kCannotArrange = 77;
inline constexpr unsigned kNobody = 65534;

struct ChildOutcome {
    int status = -1;  // exit status, or 128 + signal
    std::string err;  // what the child wrote to standard error
};

struct ChildFaults {
    long fileSizeLimit = -1;   // bytes any file may reach; writes beyond fail (SIGXFSZ ignored)
    bool asNobody = false;     // drop root, so that file modes apply
    bool privateMounts = false;  // a mount namespace of its own, for scratch tmpfs mounts
    std::string standardOutput = "/dev/null";  // where the child's standard output goes
};

// Mounts a tmpfs of sizeBytes at folder (inside the child's own mount namespace).
inline bool MountScratchTmpfs(const std::string& folder, long sizeBytes) {
    const std::string options = "size=" + std::to_string(sizeBytes);
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

inline bool RemountReadOnly(const std::string& folder) {
    return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// body runs in the child and returns its exit status; it may exec.
inline ChildOutcome RunInChild(const ChildFaults& faults, const std::function<int()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        const int out = open(faults.standardOutput.c_str(), O_WRONLY);
        dup2(out, STDOUT_FILENO);
        if (faults.privateMounts &&
            (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0))
            _exit(kCannotArrange);
        if (faults.fileSizeLimit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(faults.fileSizeLimit), static_cast<rlim_t>(faults.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kCannotArrange);
        }
        if (faults.asNobody && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(kCannotArrange);
        _exit(body());
    }
    close(pipeEnds[1]);
    ChildOutcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) outcome.err.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// Runs the boardlark program with args; its standard error comes back.
// In a child: replaces it with the program run with args; 127 when it cannot.
inline int ExecProgram(const std::vector<std::string>& args) {
    std::vector<std::string> words = args;
    words.insert(words.begin(), BOARDLARK_PROGRAM);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(BOARDLARK_PROGRAM, argv.data());
    return 127;
}

inline ChildOutcome RunProgram(const std::vector<std::string>& args, const ChildFaults& faults = {},
                               const std::string& workingFolder = "") {
    return RunInChild(faults, [&] {
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) return kCannotArrange;
        return ExecProgram(args);
    });
}

}  // namespace boardlark::testing
