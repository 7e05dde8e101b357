#include <gtest/gtest.h>

#include "tls_server.h"
#include "updates/qt_http_client.h"

using namespace kzq;
using namespace kzq::test;
using namespace std::chrono_literals;

namespace {

struct HttpClientTest : testing::Test {
    HttpResult get(const std::string& path, std::uint64_t limit = 1000) {
        return client.fetch({server.url(path), {limit, 20s}, {}, nullptr, {}});
    }

    TlsServer server;
    QtHttpClient client{TestAuthority::usual().authority};
};

std::string text(const HttpResult& result) {
    return {result.body.begin(), result.body.end()};
}

TEST_F(HttpClientTest, GivesABodyOrTheReasonThatThereIsNone) {
    server.set("/body", {std::string(1000, 'x')});
    server.set("/unstated", {"abc", 200, {}, {}, false, false, false});
    EXPECT_EQ(text(get("/body")), std::string(1000, 'x'));
    EXPECT_EQ(text(get("/unstated")), "abc");

    EXPECT_EQ(get("/body", 999).failure, HttpFailure::tooLong);
    EXPECT_EQ(get("/unstated", 2).failure, HttpFailure::tooLong);
    EXPECT_EQ(get("/missing").failure, HttpFailure::refused);
    server.set("/odd", {"body", 206});
    EXPECT_EQ(get("/odd").failure, HttpFailure::refused);
}

TEST_F(HttpClientTest, FollowsRedirectsToHttpsOnlyAndNotForEver) {
    server.set("/target", {"here"});
    server.set("/moved", {"elsewhere", 302, {{"Location", "/target"}}});
    EXPECT_EQ(text(get("/moved")), "here");

    auto plain = server.url("/target");
    plain.erase(4, 1);
    for (const auto& place : {plain, std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"),
                              std::string("https://user:word@127.0.0.1/")}) {
        server.set("/down", {"", 301, {{"Location", place}}});
        EXPECT_EQ(get("/down").failure, HttpFailure::redirect) << place;
    }
    for (int i = 0; i < 6; ++i) {
        server.set("/" + std::to_string(i), {"", 302, {{"Location", "/" + std::to_string(i + 1)}}});
    }
    server.set("/6", {"end"});
    EXPECT_EQ(text(get("/1")), "end") << "five redirects";
    EXPECT_EQ(get("/0").failure, HttpFailure::redirect) << "six";
    server.takeRequests();
    for (const auto& address : {plain, std::string("file:///etc/hostname"), std::string(),
                                std::string("https:"), std::string("https://user:word@127.0.0.1/")}) {
        EXPECT_EQ(client.fetch({address, {10}, {}, nullptr, {}}).failure, HttpFailure::address) << address;
    }
    EXPECT_TRUE(server.takeRequests().empty());
}

TEST_F(HttpClientTest, TalksOnlyToAServerThatProvesWhoItIs) {
    const TestAuthority otherName("DNS:elsewhere.example");
    TlsServer misnamed(otherName);
    misnamed.set("/", {"secret"});
    QtHttpClient trusting(otherName.authority);
    EXPECT_EQ(trusting.fetch({misnamed.url("/"), {10}, {}, nullptr, {}}).failure, HttpFailure::untrusted);

    server.set("/", {"secret"});
    EXPECT_EQ(QtHttpClient().fetch({server.url("/"), {10}, {}, nullptr, {}}).failure, HttpFailure::untrusted)
        << "an authority that the system does not know";
    EXPECT_EQ(trusting.fetch({server.url("/"), {10}, {}, nullptr, {}}).failure, HttpFailure::untrusted);
    EXPECT_TRUE(misnamed.takeRequests().empty() && server.takeRequests().empty());
}

TEST_F(HttpClientTest, EndsASlowSilentOrUnwantedExchange) {
    server.set("/mute", {"", 200, {}, {}, false, true});
    server.set("/stalled", {"0123456789", 200, {}, 5, true});
    EXPECT_EQ(client.fetch({server.url("/mute"), {10, 200ms}, {}, nullptr, {}}).failure,
              HttpFailure::timeout);
    EXPECT_EQ(client.fetch({server.url("/stalled"), {10, 20s, 200ms}, {}, nullptr, {}}).failure,
              HttpFailure::timeout);

    std::atomic<bool> cancelled = false;
    const auto begun = std::chrono::steady_clock::now();
    const auto result = client.fetch(
        {server.url("/stalled"), {10, 20s}, [&](auto, auto) { cancelled = true; }, &cancelled, {}});
    EXPECT_EQ(result.failure, HttpFailure::cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 10s);
    server.takeRequests();
    EXPECT_EQ(client.fetch({server.url("/mute"), {10}, {}, &cancelled, {}}).failure, HttpFailure::cancelled);
    EXPECT_TRUE(server.takeRequests().empty()) << "cancelled before it began";
}

}  // namespace
