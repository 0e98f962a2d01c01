#include "platform/process.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

/// The two ends of a pipe, closed on exec and at the end of the scope.
class Pipe {
public:
    Pipe() { m_opened = pipe2(m_ends, O_CLOEXEC) == 0; }
    ~Pipe()
    {
        closeReadEnd();
        closeWriteEnd();
    }
    Q_DISABLE_COPY_MOVE(Pipe)

    bool isOpen() const { return m_opened; }
    int readEnd() const { return m_ends[0]; }
    int writeEnd() const { return m_ends[1]; }
    void closeReadEnd() { closeEnd(m_ends[0]); }
    void closeWriteEnd() { closeEnd(m_ends[1]); }

private:
    static void closeEnd(int& end)
    {
        if (end >= 0)
            close(end);
        end = -1;
    }

    int m_ends[2] = {-1, -1};
    bool m_opened = false;
};

/// Nobody reads the pipe yet, so the bytes must fit into it: a write that would block fails instead.
bool fill(const Pipe& pipe, const QByteArray& bytes)
{
    if (fcntl(pipe.writeEnd(), F_SETFL, O_NONBLOCK) != 0)
        return false;
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t part = write(pipe.writeEnd(), bytes.constData() + written, bytes.size() - written);
        if (part < 0 && errno != EINTR)
            return false;
        written += std::max<ssize_t>(part, 0);
    }
    return true;
}

/// In the grandchild, which calls only what is safe after a fork in a process with threads. Reports the
/// error number through `status` when the exec fails.
[[noreturn]] void becomeProgram(char* const* argv, const Pipe& input, const Pipe& status)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setsid(); // the terminal's Ctrl+C and hang-up no longer reach it
    if (input.readEnd() == STDIN_FILENO)
        fcntl(STDIN_FILENO, F_SETFD, 0);
    else
        dup2(input.readEnd(), STDIN_FILENO); // the copy is kept open across the exec
    execv(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t told = write(status.writeEnd(), &error, sizeof error);
    _exit(127);
}

} // namespace

bool startDetachedProcess(const QString& program, const QStringList& arguments,
                          const QByteArray& standardInput)
{
    std::vector<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    argv.reserve(encoded.size() + 1);
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The input is in the pipe and its writing end closed before there is a child, so no process ever holds
    // that end: the program reads the input to its end and never waits for more.
    Pipe input;
    Pipe status;
    if (!input.isOpen() || !status.isOpen() || !fill(input, standardInput))
        return false;
    input.closeWriteEnd();

    // The child starts the grandchild and ends at once; the grandchild, adopted by the system, becomes the
    // program. So nobody has to wait for the program, and no zombie of it remains.
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0)
            becomeProgram(argv.data(), input, status);
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t told = write(status.writeEnd(), &error, sizeof error);
        }
        _exit(0);
    }
    input.closeReadEnd();
    status.closeWriteEnd();
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }

    // Closed on exec, the status pipe ends without a word once the program runs.
    int error = 0;
    ssize_t told = 0;
    do {
        told = read(status.readEnd(), &error, sizeof error);
    } while (told < 0 && errno == EINTR);
    return told == 0;
}

QByteArray readPipedLine()
{
    if (isatty(STDIN_FILENO))
        return {};
    constexpr qsizetype kLimit = qsizetype{64} * 1024;
    QByteArray line;
    char c = 0;
    while (line.size() < kLimit) {
        const ssize_t got = read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || c == '\n')
            break;
        line.append(c);
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
