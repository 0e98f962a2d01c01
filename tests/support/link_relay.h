#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

/// A loopback proxy in front of the test server, as an office network stands between a workstation and the
/// server: it forwards, stalls (the connections stay open and nothing passes), drops (every connection is
/// cut and new ones are refused) or slows the link to a number of bytes a second. Starts forwarding.
class LinkRelay {
public:
    /// In front of `testServer()`.
    LinkRelay();
    ~LinkRelay();
    LinkRelay(const LinkRelay&) = delete;
    LinkRelay& operator=(const LinkRelay&) = delete;

    /// "127.0.0.1/port", for a login.
    QString server() const;

    void forward() { m_mode = Mode::Forward; }
    /// What was sent meanwhile passes once the link forwards again.
    void stall() { m_mode = Mode::Stall; }
    void drop() { m_mode = Mode::Drop; }
    void slow(int bytesPerSecond)
    {
        m_rate = bytesPerSecond;
        m_mode = Mode::Slow;
    }
    /// Connections accepted so far.
    int accepted() const { return m_accepted; }

private:
    enum class Mode { Forward, Stall, Drop, Slow };
    void run();

    int m_listener = -1;
    int m_port = 0;
    int m_target = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<Mode> m_mode = Mode::Forward;
    std::atomic<int> m_rate = 1024;
    std::atomic<int> m_accepted = 0;
    std::atomic<bool> m_ending = false;
    std::thread m_thread;
};
