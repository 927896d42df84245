#include "HttpRig.h"
#include "Table.h"
#include <atomic>
#include <gtest/gtest.h>
#include <kelo/HttpCallLog.h>

namespace {
/// A body as "deflate" sends it (RFC 1950), without the length that Qt puts before it.
std::string deflated(const std::string& body)
{
    return qCompress(QByteArray::fromStdString(body)).mid(4).toStdString();
}
} // namespace

TEST(HttpClientTest, anAnswerComesWholeQueuedAndWithTheCallersData)
{
    Rig rig(
        "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n" +
        ScriptedServer::whole("{\"a\":1}", "eTag: \"7\"\r\nX-Two: a\r\nx-two: b\r\n", "404 Not"));
    const CMGetRowsRequest request(CMPath("/a"), 0, 9, {});
    const HttpClientOptions options =
        headerOptions("Authorization", "Bearer x").setUserData(HttpClientPrivate::Data(request));
    rig.get("/p?q=%20", options);
    EXPECT_TRUE(rig.receiver.deliveries.empty()) << "never from inside the call";
    const Receiver::Delivery answer = rig.wait();

    EXPECT_EQ(answer.url, toUrl(rig.server.url("/p?q=%20")));
    EXPECT_TRUE(answer.userData.getCMGetRowsRequest() == request);
    EXPECT_TRUE(answer.userData.getCMSetDataRequest().isNull());
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.code, HttpClient::NoFailure);
    EXPECT_EQ(answer.body, QByteArray("{\"a\":1}"));
    EXPECT_EQ(answer.headers.value("ETAG"), "\"7\"");
    EXPECT_EQ(answer.headers.value("X-TWO"), "a");
    EXPECT_FALSE(answer.headers.contains("X-Interim"));
    const std::string sent = rig.server.requests().at(0);
    EXPECT_EQ(sent.rfind("GET /p?q=%20 HTTP/1.1\r\n", 0), 0u) << sent;
    EXPECT_NE(sent.find("\r\nAuthorization: Bearer x\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\r\nUser-Agent: kelo/0.1.0\r\n"), std::string::npos) << sent;
}

TEST(HttpClientTest, callsOfEachKindShareAHandleWithoutMixingUp)
{
    Rig rig(ScriptedServer::whole("ok"));
    const KeloUrl url = toUrl(rig.server.url("/x"));
    const auto send = [&](auto method, const QByteArray& body, const HttpClientOptions& options) {
        (rig.client.*method)(url, body, &rig.receiver, "onAnswer", options);
        EXPECT_EQ(rig.wait().status, 200);
        return rig.server.requests().back();
    };
    const auto has = [](const std::string& sent, const std::string& part) {
        return sent.find(part) != std::string::npos;
    };
    std::string sent = send(&HttpClient::post, QByteArray("a=1"), HttpClientOptions());
    EXPECT_TRUE(has(sent, "POST /x ") && has(sent, "\r\n\r\na=1")) << sent;
    EXPECT_TRUE(has(sent, "\r\nContent-Type: application/x-www-form-urlencoded\r\n")) << sent;
    sent = send(&HttpClient::post, QByteArray(), headerOptions("content-type", "text/plain"));
    EXPECT_TRUE(has(sent, "\r\nContent-Length: 0\r\n") && has(sent, "text/plain")) << sent;
    EXPECT_FALSE(has(sent, "urlencoded")) << sent;
    sent = send(&HttpClient::post, QByteArray(2 * 1024 * 1024, 'x'), HttpClientOptions());
    EXPECT_FALSE(has(sent, "Expect")) << sent.substr(0, 200);
    sent = send(&HttpClient::delete_, QByteArray("i=2"), HttpClientOptions());
    EXPECT_TRUE(has(sent, "DELETE /x ") && has(sent, "\r\n\r\ni=2")) << sent;
    EXPECT_EQ(rig.fetch("/y").status, 200);
    sent = rig.server.requests().back();
    EXPECT_TRUE(has(sent, "GET /y ") && !has(sent, "Content-")) << sent;
    EXPECT_EQ(rig.server.connections(), 4) << "a read takes a kept connection, an edit never";
}

TEST(HttpClientTest, whatDoesNotArriveWholeIsAFailureWithoutStatusAndBody)
{
    for (const auto& [name, bytes, then, code] : Table<const char*, std::string, Then, int>{
             {"truncated", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", Then::Close,
              HttpClient::TransferFailed},
             {"broken deflate", ScriptedServer::whole("garbage", "Content-Encoding: deflate\r\n"),
              Then::Keep, HttpClient::TransferFailed},
             {"endless headers",
              "HTTP/1.1 200 OK\r\n" +
                  QByteArray("X: " + QByteArray(8000, 'x') + "\r\n").repeated(40).toStdString(),
              Then::Hang, HttpClient::TransferFailed},
             {"stalled body", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", Then::Hang,
              HttpClient::TimedOut}}) {
        Rig rig(bytes, then);
        const int timeoutMs = code == HttpClient::TimedOut ? 100 : 20000;
        const auto answer = rig.fetch("/", HttpClientOptions().setTimeoutMs(timeoutMs));
        EXPECT_EQ(answer.code, code) << name;
        EXPECT_EQ(answer.status, 0) << name;
        EXPECT_TRUE(answer.body.isEmpty() && answer.headers.isEmpty()) << name;
    }
}

TEST(HttpClientTest, whatCannotBeSentFailsWithoutAConnection)
{
    Rig rig(ScriptedServer::whole("ok"));
    const std::string good = rig.server.url("/");
    int refusedPort = 0;
    {
        ScriptedServer gone([](const std::string&) { return Answer{}; });
        refusedPort = gone.port();
    }
    for (const auto& [url, headerName, headerValue, code] :
         Table<std::string, const char*, const char*, int>{
             {"", "X", "1", HttpClient::BadUrl},
             {"file:///etc/hostname", "X", "1", HttpClient::BadUrl},
             {"http://127.0.0.1:" + std::to_string(refusedPort) + "/", "X", "1",
              HttpClient::ConnectionFailed},
             {good, "X", "1\r\nY: 2", HttpClient::TransferFailed},
             {good, "", "1", HttpClient::TransferFailed}}) {
        rig.client.get(toUrl(url), &rig.receiver, "onAnswer",
                       headerOptions(headerName, headerValue));
        const Receiver::Delivery answer = rig.wait();
        EXPECT_EQ(answer.code, code) << url << ' ' << headerName;
        EXPECT_EQ(answer.status, 0) << url;
    }
    EXPECT_EQ(rig.server.connections(), 0);
    EXPECT_EQ(rig.fetch("/").status, 200) << "the client goes on";
}

TEST(HttpClientTest, theReadLimitCountsDecodedBytes)
{
    constexpr int limit = 100000;
    for (const bool isDeflated : {false, true}) {
        for (const int size : {limit, limit + 1}) {
            const std::string body(std::size_t(size), 'x');
            Rig rig(isDeflated
                        ? ScriptedServer::whole(deflated(body), "Content-Encoding: deflate\r\n")
                        : ScriptedServer::whole(body));
            const auto answer = rig.fetch("/", HttpClientOptions().setReadSizeLimit(limit));
            const bool fits = size == limit;
            EXPECT_EQ(answer.code, fits ? HttpClient::NoFailure : HttpClient::BodyTooLarge);
            EXPECT_EQ(answer.body.size(), fits ? size : 0);
            EXPECT_EQ(rig.fetch("/").body.size(), size) << "no limit left over";
        }
    }
}

TEST(HttpClientTest, redirectsAreFollowedOnTheSameServerAlone)
{
    ScriptedServer other([](const std::string&) { return Answer{ScriptedServer::whole("other")}; });
    const auto location = [](const std::string& target) {
        return Answer{ScriptedServer::whole("moved", "Location: " + target + "\r\n", "302 Found")};
    };
    std::atomic<int> hops{0};
    Rig rig([&](const std::string& request) {
        const std::string path = request.substr(request.find(' ') + 1);
        if (path.rfind("/same", 0) == 0)
            return location("end");
        if (path.rfind("/other", 0) == 0)
            return location(other.url("/"));
        if (path.rfind("/user", 0) == 0)
            return location("http://u:p@127.0.0.1:" + path.substr(6, path.find(' ') - 6) + "/end");
        if (path.rfind("/file", 0) == 0)
            return location("file:///etc/hostname");
        if (path.rfind("/circle", 0) == 0)
            return ++hops, location("/circle");
        return Answer{ScriptedServer::whole("end")};
    });
    const std::string port = std::to_string(rig.server.port());
    for (const auto& [path, status] : Table<std::string, int>{{"/same", 200},
                                                              {"/other", 302},
                                                              {"/user/" + port, 302},
                                                              {"/file", 302},
                                                              {"/circle", 302}}) {
        const auto answer = rig.fetch(path, headerOptions("Authorization", "Bearer x"));
        EXPECT_EQ(answer.status, status) << path;
        EXPECT_EQ(answer.body, QByteArray(status == 200 ? "end" : "moved")) << path;
        EXPECT_EQ(answer.url, toUrl(rig.server.url(path)));
    }
    EXPECT_EQ(hops, 6) << "the call and five redirects";
    EXPECT_EQ(other.connections(), 0) << "no token leaves the server";
    rig.client.post(toUrl(rig.server.url("/same")), "a=1", &rig.receiver, "onAnswer",
                    HttpClientOptions());
    EXPECT_EQ(rig.wait().status, 302) << "a post is not sent twice";
}

TEST(HttpClientTest, anAbortedCallEndsOnceAndAStaleHandleHitsNothing)
{
    Rig rig([](const std::string& request) {
        return request.find("/hang") == std::string::npos ? Answer{ScriptedServer::whole("ok")}
                                                          : Answer{"", Then::Hang};
    });
    void* handle = rig.get("/hang");
    rig.client.abort(handle);
    rig.client.abort(handle);
    EXPECT_TRUE(rig.receiver.deliveries.empty());
    EXPECT_EQ(rig.wait().code, HttpClient::Aborted);
    rig.get("/");
    rig.client.abort(handle);
    rig.client.abort(nullptr);
    EXPECT_EQ(rig.wait().status, 200);
}

TEST(HttpClientTest, aReceiverThatIsGoneGetsNothingAndOthersStillDo)
{
    Rig rig([](const std::string&) { return Answer{ScriptedServer::whole("ok")}; });
    auto gone = std::make_unique<Receiver>();
    rig.client.get(toUrl(rig.server.url("/")), gone.get(), "onAnswer", HttpClientOptions());
    rig.client.get(toUrl(rig.server.url("/")), nullptr, "onAnswer", HttpClientOptions());
    rig.client.get(toUrl(rig.server.url("/")), &rig.receiver, "noSuchMember", HttpClientOptions());
    gone.reset();
    rig.get("/");
    ASSERT_TRUE(rig.receiver.waitFor(1));
    EXPECT_EQ(rig.receiver.deliveries[0].status, 200);
}

TEST(HttpClientTest, aDeletedClientAbortsWhatIsUnderWayAndTellsTheReceivers)
{
    ScriptedServer server([](const std::string&) { return Answer{"", Then::Hang}; });
    Receiver receiver;
    auto client = std::make_unique<HttpClient>(nullptr);
    for (int i = 0; i < 3; ++i)
        client->get(toUrl(server.url("/")), &receiver, "onAnswer", HttpClientOptions());
    client.reset();
    EXPECT_TRUE(receiver.deliveries.empty());
    ASSERT_TRUE(receiver.waitFor(3));
    for (const Receiver::Delivery& delivery : receiver.deliveries)
        EXPECT_EQ(delivery.code, HttpClient::Aborted);
}

TEST(HttpClientTest, RecordsWhatMayBeShownOfItsCalls)
{
    Rig rig([](const std::string& request) {
        if (request.find("/broken") != std::string::npos)
            return Answer{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhal", Then::Close};
        return Answer{ScriptedServer::whole("four", {}, "404 Not Found"), Then::Keep};
    });
    HttpCallLog& log = HttpCallLog::instance();
    const quint64 begin = log.lastNumber();
    int seen = 0;
    const quint64 observer = log.addObserver([&](const HttpCallRecord&) { ++seen; });
    rig.fetch("/a?limit=5&token=secret", headerOptions("Authorization", "Bearer secret"));
    rig.client.post(toUrl(rig.server.url("/broken")), "password=secret", &rig.receiver, "onAnswer",
                    HttpClientOptions());
    rig.wait();
    rig.client.get(KeloUrl("ftp://user:secret@host/"), &rig.receiver, "onAnswer",
                   HttpClientOptions());
    rig.wait();
    rig.client.setRecorded(false);
    rig.fetch("/quiet");
    log.removeObserver(observer);
    rig.client.setRecorded(true);
    rig.fetch("/later");

    QString all;
    const QString base = QString::fromStdString(rig.server.url(""));
    for (const HttpCallRecord& record : log.recordsAfter(begin)) {
        all += QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(QString::fromLatin1(record.method), record.address())
                   .arg(record.status)
                   .arg(record.bytes)
                   .arg(record.error());
    }
    EXPECT_EQ(all.toStdString(), QStringLiteral("GET %1/a?limit=5&token=*** 404 4 \n"
                                                "POST %1/broken 0 3 transfer failed\n"
                                                "GET ftp://***@host/ 0 0 bad address\n"
                                                "GET %1/later 404 4 \n")
                                     .arg(base)
                                     .toStdString());
    EXPECT_EQ(seen, 3);
    for (int i = 0; i < HttpCallLog::mostRecords + 5; ++i)
        log.add(HttpCallRecord());
    EXPECT_EQ(log.recordsAfter(0).size(), HttpCallLog::mostRecords);
    EXPECT_EQ(log.recordsAfter(0).last().number, log.lastNumber());
}
