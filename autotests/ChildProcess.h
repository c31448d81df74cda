#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

// A program run beside the test, with its standard input and output on pipes.
class ChildProcess {
  public:
    // Starts `arguments`; standard error goes to `errorFile` when one is given.
    explicit ChildProcess(const std::vector<std::string>& arguments,
                          const std::string& errorFile = "") {
        int input[2], output[2];
        if (pipe(input) != 0 || pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        if (!errorFile.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        input_ = input[1];
        output_ = output[0];
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        ::close(input_);
        ::close(output_);
    }

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The next line of output. At the end of the output, or when no line comes within
    // `timeout`, gives what there is and sets `ended`.
    std::string readLine(std::chrono::milliseconds timeout = std::chrono::seconds(5),
                         bool* ended = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string line;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd request{output_, POLLIN, 0};
            if (poll(&request, 1, 20) <= 0) continue;
            char c;
            if (::read(output_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        if (ended) *ended = true;
        return line;
    }

    void writeLine(const std::string& line) {
        const std::string text = line + "\n";
        [[maybe_unused]] const ssize_t written = ::write(input_, text.data(), text.size());
    }

    // Only ever to the program itself: once it has been waited for there is no one to signal
    // (kill(-1, ...) would reach every process the test may signal).
    void signal(int number) {
        if (pid_ > 0) kill(pid_, number);
    }

    // Waits for the program to end by itself; its exit status, or -1.
    int wait() {
        if (pid_ <= 0) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Sends `signal` and waits; returns the exit status, or -1 when it did not exit normally.
    int stop(int signal = SIGTERM) {
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};
