#pragma once
// A small TCP proxy between the program and the test server that cuts the link where a network
// may: while it sits idle, or right after the server has answered the end of a statement (its
// ReadyForQuery, sent once the transaction committed), before the program has read a byte of
// that answer.

#include <QString>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

class LinkCutter {
public:
    LinkCutter(const QString &serverHost, int serverPort)
    {
        std::memset(&m_server, 0, sizeof m_server);
        m_server.sin_family = AF_INET;
        m_server.sin_port = htons(quint16(serverPort));
        if (::inet_pton(AF_INET, serverHost.toLatin1().constData(), &m_server.sin_addr) != 1)
            ::inet_pton(AF_INET, "127.0.0.1", &m_server.sin_addr);
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_port = 0;
        ::inet_pton(AF_INET, "127.0.0.1", &own.sin_addr);
        socklen_t len = sizeof own;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&own), sizeof own) != 0
            || ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&own), &len) != 0
            || ::pipe2(m_wake, O_CLOEXEC) != 0)
            throw std::runtime_error("the link cutter could not listen");
        m_port = ntohs(own.sin_port);
        m_thread = std::thread([this] { loop(); });
    }
    ~LinkCutter()
    {
        m_stop = true;
        wake();
        m_thread.join();
        for (const auto &[client, server] : m_links) {
            ::close(client);
            ::close(server);
        }
        ::close(m_listen);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }
    LinkCutter(const LinkCutter &) = delete;
    LinkCutter &operator=(const LinkCutter &) = delete;

    int port() const { return m_port; }
    // From now on the server's answers stay here; each link is cut once its server has ended a
    // statement (ReadyForQuery). Call while the links are idle.
    void cutAfterTheNextAnswer()
    {
        m_holdAnswers = true;
        wake();
    }
    // Cuts every link now; with refuse, new connects are closed as soon as they come.
    void cutNow(bool refuse)
    {
        m_refuse = refuse;
        m_cutNow = true;
        wake();
        while (m_cutNow)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Links cut after an answer.
    int cutAfterAnswer() const { return m_cutAfterAnswer; }

private:
    void wake() { (void)!::write(m_wake[1], "x", 1); }

    void close(int client)
    {
        ::close(client);
        ::close(m_links.at(client));
        m_links.erase(client);
        m_held.erase(client);
    }

    // The server's bytes of one link while answers are held: true once they hold a ReadyForQuery.
    bool answered(int client, const char *data, ssize_t n)
    {
        std::string &held = m_held[client];
        held.append(data, size_t(n));
        size_t at = 0;
        while (held.size() - at >= 5) {
            quint32 len;
            std::memcpy(&len, held.data() + at + 1, 4);
            len = ntohl(len);
            if (held.size() - at < 1 + size_t(len))
                break;
            if (held[at] == 'Z')
                return true;
            at += 1 + len;
        }
        return false;
    }

    void loop()
    {
        while (!m_stop) {
            if (m_cutNow) {
                while (!m_links.empty())
                    close(m_links.begin()->first);
                m_cutNow = false;
            }
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            for (const auto &[client, server] : m_links) {
                fds.push_back({client, POLLIN, 0});
                fds.push_back({server, POLLIN, 0});
            }
            if (::poll(fds.data(), nfds_t(fds.size()), 1000) <= 0)
                continue;
            if (fds[1].revents) {
                char drain[64];
                (void)!::read(m_wake[0], drain, sizeof drain);
                continue;
            }
            if (fds[0].revents) {
                const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0 && m_refuse) {
                    ::close(client);
                } else if (client >= 0) {
                    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr *>(&m_server), sizeof m_server) != 0) {
                        ::close(client);
                        if (server >= 0)
                            ::close(server);
                    } else {
                        m_links[client] = server;
                    }
                }
                continue;
            }
            for (size_t i = 2; i < fds.size(); i += 2) {
                const int client = fds[i].fd;
                const int server = fds[i + 1].fd;
                char buf[65536];
                if (fds[i].revents) {
                    const ssize_t n = ::read(client, buf, sizeof buf);
                    if (n <= 0 || ::send(server, buf, size_t(n), MSG_NOSIGNAL) != n) {
                        close(client);
                        break;
                    }
                }
                if (fds[i + 1].revents) {
                    const ssize_t n = ::read(server, buf, sizeof buf);
                    if (n <= 0) {
                        close(client);
                        break;
                    }
                    if (m_holdAnswers) {
                        if (answered(client, buf, n)) {
                            ++m_cutAfterAnswer;  // before the cut: the test reads it once the client sees it
                            close(client);
                            m_holdAnswers = false;
                            break;
                        }
                    } else if (::send(client, buf, size_t(n), MSG_NOSIGNAL) != n) {
                        close(client);
                        break;
                    }
                }
            }
        }
    }

    sockaddr_in m_server;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::map<int, int> m_links;  // client socket -> server socket; the proxy's thread only
    std::map<int, std::string> m_held;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_holdAnswers{false};
    std::atomic<bool> m_cutNow{false};
    std::atomic<bool> m_refuse{false};
    std::atomic<int> m_cutAfterAnswer{0};
    std::thread m_thread;
};

} // namespace testsupport
