#pragma once
// While it lives no file of this process grows past a few bytes (or `bytes`): a write fails
// with "File too large" (SIGXFSZ ignored, so the process goes on) and may leave a cut file, as
// on a full disk. Keep it to the call under test: it holds for every file the process writes
// meanwhile.

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

class NoRoom {
public:
    explicit NoRoom(rlim_t bytes = 16)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = m_old;
        tight.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~NoRoom()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    NoRoom(const NoRoom &) = delete;
    NoRoom &operator=(const NoRoom &) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = SIG_DFL;
    bool m_set = false;
};

} // namespace testsupport
