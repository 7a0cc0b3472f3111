/*
 * Answers HTTP requests on a loopback socket from one background thread, one connection at a time.
 * The constructor opens the listener and then starts run(), which accepts a connection and passes
 * it to handle(); that reads the request, asks answerFor() for the answer and sends it. The test's
 * thread and the server's share the answers, the hook and the request log under m_mutex, and
 * m_stop ends every wait.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Waits are cut into slices of this length so that m_stop is noticed soon; a 5000 ms limit is up
// to 100 polls.
constexpr int kPollMs = 50;
constexpr int kReadTimeoutMs = 5000;

// Waits until the descriptor can be read; false when the server stops or the wait runs out.
bool waitReadable(int fd, const std::atomic<bool>& stop, int limitMs)
{
    for (int waited = 0; waited < limitMs && !stop; waited += kPollMs) {
        pollfd entry { fd, POLLIN, 0 };
        if (poll(&entry, 1, kPollMs) > 0)
            return true;
    }
    return false;
}
}

LocalHttpServer::LocalHttpServer()
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_listener, 16);
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, since run() uses the listener at once.
    m_thread = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The order matters: the thread must have ended before its descriptors are closed, and after
    // the join m_silent needs no lock.
    m_stop = true;
    m_thread.join();
    for (int fd : m_silent)
        close(fd);
    close(m_listener);
}

QString LocalHttpServer::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString LocalHttpServer::Address(const QString& path) const
{
    return QStringLiteral("http://") + Host() + path;
}

void LocalHttpServer::Serve(const QString& pathAndQuery, const QByteArray& body, int status)
{
    std::lock_guard lock(m_mutex);
    m_answers.insert(pathAndQuery, { status, body, false });
}

void LocalHttpServer::Silent(const QString& pathAndQuery)
{
    std::lock_guard lock(m_mutex);
    m_answers.insert(pathAndQuery, { 0, {}, true });
}

void LocalHttpServer::OnRequest(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_onRequest = std::move(hook);
}

QStringList LocalHttpServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

QString LocalHttpServer::LastHeader(const QByteArray& name) const
{
    std::lock_guard lock(m_mutex);
    // Splitting at LF leaves a CR on each line, which trimmed() removes; "Host" is looked for as
    // "host:".
    const QByteArray wanted = name.toLower() + ':';
    for (const QByteArray& line : m_lastRequest.split('\n')) {
        if (line.toLower().startsWith(wanted))
            return QString::fromLatin1(line.mid(wanted.size()).trimmed());
    }
    return {};
}

LocalHttpServer::Answer LocalHttpServer::answerFor(const QString& pathAndQuery, const QByteArray& request)
{
    std::lock_guard lock(m_mutex);
    m_requests.append(pathAndQuery);
    m_lastRequest = request;
    // The hook runs with m_mutex held, so it must not call a method of this server that locks it.
    if (m_onRequest)
        m_onRequest();
    return m_answers.value(pathAndQuery, Answer {});
}

void LocalHttpServer::run()
{
    while (!m_stop) {
        if (!waitReadable(m_listener, m_stop, kPollMs))
            continue;
        const int connection = accept(m_listener, nullptr, nullptr);
        if (connection >= 0)
            handle(connection);
    }
}

void LocalHttpServer::handle(int connection)
{
    QByteArray request;
    char buffer[4096];
    // Stops at the blank line after the headers, and also when the client closes, stays quiet too
    // long or the server stops. A request body is not waited for.
    while (!request.contains("\r\n\r\n") && waitReadable(connection, m_stop, kReadTimeoutMs)) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, got);
    }
    // "GET /a?b=1 HTTP/1.1" splits into three words, and the second is the key looked up.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const Answer answer = answerFor(
        words.size() > 1 ? QString::fromLatin1(words[1]) : QString(), request.left(request.indexOf("\r\n\r\n")));
    // Closing the connection would tell the client that no answer is coming, so it is kept open
    // until the destructor.
    if (answer.silent) {
        m_silent.push_back(connection);
        return;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
    response += "Content-Type: text/plain\r\nConnection: close\r\n";
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    response += answer.body;
    // send may take only part of the bytes. MSG_NOSIGNAL turns a client that has gone into an
    // error instead of a SIGPIPE that would end the test program.
    for (qsizetype sent = 0; sent < response.size();) {
        const ssize_t n = send(connection, response.constData() + sent, size_t(response.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
    close(connection);
}
