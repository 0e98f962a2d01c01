/*
 * Passes bytes between accepted connections and the test server on one background thread, which
 * alone holds the connection pairs. Each turn of its loop copies the mode, builds a poll list to
 * suit it, waits at most one tick, accepts at most one connection, moves bytes through the buffers
 * of each pair and removes the pairs that have lost a side. Other threads steer the loop through
 * atomics, and the destructor also writes to a pipe to cut the wait short.
 */
#include "support/link_relay.h"

#include "support/database_test.h"

#include <QStringList>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// How often the relay looks at its mode and, when slow, hands on the next share of bytes.
constexpr int kTickMilliseconds = 20;

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

/// One connection: the program's side and the server's, with what each has sent and the other has yet to
/// take.
struct Pair {
    // -1 means no socket: the destructor skips it, and a pair with such a side counts as not open.
    int sides[2] = {-1, -1};
    std::vector<char> pending[2]; ///< read from sides[i], to be written to the other side

    ~Pair()
    {
        for (const int side : sides)
            if (side >= 0)
                close(side);
    }
    bool open() const { return sides[0] >= 0 && sides[1] >= 0; }
};

} // namespace

LinkRelay::LinkRelay()
{
    // The port is what follows the slash: "localhost/3050" gives 3050.
    m_target = testServer().section('/', 1).toInt();
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Port 0 lets the system pick a free one; getsockname below tells which.
    sockaddr_in address = loopback(0);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 16) != 0)
        throw std::runtime_error("the relay cannot listen");
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    if (pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("the relay has no pipe");
    // Started last, because the loop uses the listener, the target port and the pipe set up above.
    m_thread = std::thread([this] { run(); });
}

LinkRelay::~LinkRelay()
{
    // Set before the byte is written, so that the woken loop finds it. The descriptors are closed
    // only after the join, since the thread polls them until then.
    m_ending = true;
    const char byte = 0;
    (void)write(m_wake[1], &byte, 1);
    m_thread.join();
    close(m_listener);
    close(m_wake[0]);
    close(m_wake[1]);
}

QString LinkRelay::server() const
{
    return QString("127.0.0.1/%1").arg(m_port);
}

void LinkRelay::run()
{
    std::vector<std::unique_ptr<Pair>> pairs;
    auto lastTick = Clock::now();
    while (!m_ending) {
        // One copy serves the whole turn, so the poll list and the copying below agree even when
        // another thread changes the mode meanwhile.
        const Mode mode = m_mode;
        if (mode == Mode::Drop)
            pairs.clear();

        // Reads only where there is room: a stalled or slow link leaves the rest in the sockets.
        constexpr std::size_t kRoom = 64 * 1024;
        // Slots 0 and 1 are fixed; pair n, counted from 0, takes slots 2 + 2n and 3 + 2n, so the
        // second pair has 4 and 5.
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (const auto& pair : pairs) {
            for (int i = 0; i < 2; ++i) {
                const bool reading = mode != Mode::Stall && pair->pending[i].size() < kRoom;
                // Side i takes what the other side sent. A slow link does not ask for POLLOUT,
                // because a writable socket would end the wait at once and the loop would spin
                // instead of keeping to its ticks.
                const bool writing = mode == Mode::Forward && !pair->pending[1 - i].empty();
                watched.push_back(
                    {pair->sides[i], short((reading ? POLLIN : 0) | (writing ? POLLOUT : 0)), 0});
            }
        }
        poll(watched.data(), watched.size(), kTickMilliseconds);

        std::unique_ptr<Pair> fresh;
        if (watched[0].revents & POLLIN) {
            const int program = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (program >= 0) {
                ++m_accepted;
                if (m_mode == Mode::Drop) { // as it is now, not as the turn began
                    close(program);
                } else {
                    auto pair = std::make_unique<Pair>();
                    pair->sides[0] = program;
                    pair->sides[1] = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                    const sockaddr_in server = loopback(m_target);
                    // When the server does not answer, the pair is destroyed here and closes both
                    // sockets, so the program sees its connection cut.
                    if (connect(pair->sides[1], reinterpret_cast<const sockaddr*>(&server), sizeof server) ==
                        0)
                        fresh = std::move(pair); // polled from the next turn on
                }
            }
        }

        // A slow link hands on its share of this tick, one direction after the other.
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - lastTick).count();
        lastTick = now;
        // At 1024 bytes a second a turn of 20 ms allows 20 bytes, shared by all pairs. The minimum
        // of 1 keeps a very low rate moving; the other modes get the largest size_t, which is no
        // limit.
        std::size_t allowance =
            mode == Mode::Slow ? std::max<std::size_t>(1, std::size_t(m_rate * seconds)) : std::size_t(-1);

        // Walks the poll list in step with the pairs, so no pair may be added or removed between
        // building the list and the end of this loop.
        std::size_t index = 2;
        for (auto& pair : pairs) {
            for (int i = 0; i < 2; ++i, ++index) {
                const short events = watched[index].revents;
                // poll reports hang-ups and errors unasked, so a broken connection can be noticed
                // even in a stall, when POLLIN is not requested.
                if (events & (POLLIN | POLLHUP | POLLERR)) {
                    char buffer[16 * 1024];
                    const ssize_t got = read(pair->sides[i], buffer, sizeof buffer);
                    if (got <= 0) {
                        close(pair->sides[i]);
                        pair->sides[i] = -1;
                    } else {
                        pair->pending[i].insert(pair->pending[i].end(), buffer, buffer + got);
                    }
                }
            }
            for (int i = 0; i < 2 && pair->open(); ++i) {
                std::vector<char>& out = pair->pending[i];
                if (out.empty() || mode == Mode::Stall)
                    continue;
                const std::size_t size = std::min(out.size(), allowance);
                // A full socket must not block the one thread that serves all pairs, and a closed
                // one must give an error instead of SIGPIPE. What was not taken stays pending for
                // a later turn.
                const ssize_t sent = send(pair->sides[1 - i], out.data(), size, MSG_DONTWAIT | MSG_NOSIGNAL);
                if (sent > 0) {
                    out.erase(out.begin(), out.begin() + sent);
                    if (mode == Mode::Slow)
                        allowance -= std::size_t(sent);
                }
            }
        }
        std::erase_if(pairs, [](const auto& pair) { return !pair->open(); });
        if (fresh)
            pairs.push_back(std::move(fresh));
    }
}
