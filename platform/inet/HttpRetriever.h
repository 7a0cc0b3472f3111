#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A blocking HTTP GET of a full address over a direct connection (no proxy), through libcurl, with the
// user agent "Nimo Software HTTP Retriever 1.0" and no extra headers. Each object opens its own handle
// for its calls and closes it when it goes.
class CHttpRetriever {
public:
    static constexpr int kDefaultTimeoutSeconds = 30;

    explicit CHttpRetriever(int timeoutSeconds = kDefaultTimeoutSeconds);
    ~CHttpRetriever();
    CHttpRetriever(const CHttpRetriever&) = delete;
    CHttpRetriever& operator=(const CHttpRetriever&) = delete;

    // The time the next exchanges may take each, in milliseconds (at least 1).
    void SetTimeoutMilliseconds(qint64 milliseconds);
    // The largest body accepted, in bytes; a longer one is a failed download, read no further
    // (0: any size).
    void SetMaxBodySize(qint64 bytes) { m_maxBodySize = bytes; }

    // The whole body of a successful (2xx) answer. Nothing when the address is not an http or https
    // address, cannot be reached, the server answers with an error status (a 404 too), the body is
    // larger than the largest size accepted, or the whole exchange takes longer than the timeout.
    std::optional<QByteArray> Get(const QString& url);

    // What went wrong in the last Get (for a trace); empty after a success.
    QString LastError() const { return m_lastError; }
    // The status code of the last answer; 0 when none came.
    long LastResponseCode() const { return m_responseCode; }

private:
    void* m_curl = nullptr;
    qint64 m_timeoutMilliseconds;
    qint64 m_maxBodySize = 0;
    QString m_lastError;
    long m_responseCode = 0;
};
