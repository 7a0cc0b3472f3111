/*
 * Performs blocking GETs on a libcurl handle that the object keeps for its lifetime. Get clears
 * the previous result, checks the address, sets its options anew and lets libcurl hand the body
 * piece by piece to appendBody, which fills a BodySink on Get's stack. The outcome is then sorted
 * in order: too large, failed transfer, bad status, body. The handle, last error and status are
 * shared by the calls, so one object must not serve two threads at once.
 */
#include "platform/inet/HttpRetriever.h"

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

namespace {
// The name the retriever gives itself in every request.
const char kUserAgent[] = "Nimo Software HTTP Retriever 1.0";
const char kProtocols[] = "http,https";
constexpr long kMaxRedirects = 5;

void initialiseCurlOnce()
{
    static std::once_flag once;
    // The global set-up must precede the first handle; call_once makes a second thread wait until
    // it is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body read so far and the most it may grow to.
struct BodySink {
    QByteArray body;
    qint64 limit = 0; // 0: none
    bool tooLarge = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<BodySink*>(target);
    const qint64 length = qint64(size * count);
    // Tested before appending, so a set limit is not exceeded: with 90 bytes held and a limit of
    // 100, a piece of 16 is refused whole.
    if (sink->limit > 0 && sink->body.size() + length > sink->limit) {
        sink->tooLarge = true;
        return 0; // ends the transfer
    }
    sink->body.append(data, qsizetype(length));
    return size * count;
}

bool isWebAddress(const QString& url)
{
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}
}

CHttpRetriever::CHttpRetriever(int timeoutSeconds)
    : m_timeoutMilliseconds(qint64(timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds) * 1000)
{
    initialiseCurlOnce();
    m_curl = curl_easy_init();
}

CHttpRetriever::~CHttpRetriever()
{
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
}

void CHttpRetriever::SetTimeoutMilliseconds(qint64 milliseconds)
{
    // libcurl reads a timeout of 0 as no limit, hence at least 1.
    m_timeoutMilliseconds = std::max<qint64>(milliseconds, 1);
}

std::optional<QByteArray> CHttpRetriever::Get(const QString& url)
{
    m_lastError.clear();
    m_responseCode = 0;
    auto* curl = static_cast<CURL*>(m_curl);
    if (!curl) {
        m_lastError = QStringLiteral("no HTTP handle");
        return std::nullopt;
    }
    if (!isWebAddress(url)) {
        m_lastError = QStringLiteral("not an http or https address");
        return std::nullopt;
    }

    BodySink sink;
    sink.limit = m_maxBodySize;
    const QByteArray address = url.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    // Drops the options of the previous Get but keeps the handle's open connections.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    // A direct connection: proxy settings of the environment do not apply.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(m_timeoutMilliseconds));
    // Refuses early when the server announces a larger size; appendBody catches answers without an
    // announced length.
    if (m_maxBodySize > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_maxBodySize));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_responseCode);
    // errorText ends with this call while the handle lives on, so the pointer must not stay.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    // Asked before the general failure: a refusal in appendBody arrives here as a write error,
    // which would hide the reason.
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        m_lastError = QStringLiteral("answer larger than %1 bytes").arg(m_maxBodySize);
        return std::nullopt;
    }
    if (result != CURLE_OK) {
        m_lastError = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result));
        return std::nullopt;
    }
    // libcurl counts any answer as a success; an error status is a failed download here.
    if (m_responseCode < 200 || m_responseCode > 299) {
        m_lastError = QStringLiteral("HTTP status %1").arg(m_responseCode);
        return std::nullopt;
    }
    return sink.body;
}
