#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1, in a thread of its own so that code which blocks while it
// downloads can be tested. It answers each request for a served path (path and query) with its
// status and body, a path marked silent with nothing at all, and every other path with 404. It stops
// when the object goes.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:<port>" followed by the path.
    QString Address(const QString& path = QString()) const;
    QString Host() const; // "127.0.0.1:<port>"

    void Serve(const QString& pathAndQuery, const QByteArray& body, int status = 200);
    void Silent(const QString& pathAndQuery); // accepts the request and never answers
    // Called on the server's thread for each request, before it is answered.
    void OnRequest(std::function<void()> hook);
    // The path and query of every request received, in order.
    QStringList Requests() const;
    // The value of a header of the last request received (the name without case); empty when absent.
    QString LastHeader(const QByteArray& name) const;

private:
    struct Answer {
        int status = 404;
        QByteArray body;
        bool silent = false;
    };
    Answer answerFor(const QString& pathAndQuery, const QByteArray& request);
    void run();
    void handle(int connection);

    mutable std::mutex m_mutex;
    QHash<QString, Answer> m_answers;
    QStringList m_requests;
    QByteArray m_lastRequest; // the request line and headers
    std::function<void()> m_onRequest;
    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<int> m_silent; // connections kept open until the server stops
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};
