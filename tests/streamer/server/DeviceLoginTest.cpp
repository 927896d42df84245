#include "LoginWorld.h"
#include "Table.h"

#include <gtest/gtest.h>

namespace {

const TokenReply code{200, deviceAnswer};
const TokenReply pendingAnswer{400, R"({"error":"authorization_pending"})"};
const TokenReply slowDown{400, R"({"error":"slow_down"})"};
const TokenReply tokens{200, tokenAnswer};
const QString codeShown = "logged out, code QWERT at https://link.example.invalid";

} // namespace

TEST(DeviceLoginTest, AsksAtTheRightTimesAndEndsAsTheServiceSays)
{
    for (const auto& [answers, log] : Table<std::vector<TokenReply>, QStringList>{
             {{code, pendingAnswer, tokens},
              {"0 s: code", codeShown, "2 s: poll", "4 s: poll", "token A1", "logged in"}},
             {{{200, R"({"device_code":"D","user_code":"U","verification_uri":"http://here",)"
                     R"("expires_in":60})"},
               tokens},
              {"0 s: code", "logged out, code U at http://here", "5 s: poll", "token A1",
               "logged in"}},
             {{code, slowDown, pendingAnswer, slowDown, tokens},
              {"0 s: code", codeShown, "2 s: poll", "9 s: poll", "16 s: poll", "28 s: poll",
               "token A1", "logged in"}},
             {{code, {0, ""}, {503, "<html>"}, {0, ""}, {500, ""}, pendingAnswer, tokens},
              {"0 s: code", codeShown, "2 s: poll", "6 s: poll", "14 s: poll", "30 s: poll",
               "60 s: poll", "62 s: poll", "token A1", "logged in"}},
             {{{200, R"({"deviceCode":"D","userCode":"U","verificationUri":"v","expiresIn":5,)"
                     R"("interval":3})"},
               pendingAnswer},
              {"0 s: code", "logged out, code U at https://v", "3 s: poll",
               "logged out: The code has expired. Start the login again. [expired]"}},
             {{{200, R"({"deviceCode":"D","userCode":"U","verificationUri":"v","expiresIn":6})"},
               {0, "", HttpClient::ConnectionFailed}},
              {"0 s: code", "logged out, code U at https://v", "5 s: poll",
               "logged out: The code has expired: the login service is not reached. [network]"}},
             {{code, {400, R"({"error":"access_denied"})"}},
              {"0 s: code", codeShown, "2 s: poll",
               "logged out: The login was refused. [denied]"}}}) {
        LoginWorld world;
        world.log.clear();
        world.send(QString());
        for (const TokenReply& answer : answers) {
            while (world.endpoint.posts.empty())
                ASSERT_TRUE(world.clock.step());
            world.answer(answer);
        }
        while (world.endpoint.posts.empty() && !world.state().loggedIn() && world.clock.step()) {
        }
        EXPECT_EQ(world.log.join('\n').toStdString(), log.join('\n').toStdString());
    }
}

TEST(DeviceLoginReasonTest, SaysWhyThereIsNoCode)
{
    constexpr qint64 now = 1700000000000;
    constexpr qint64 minute = 60000;
    const QByteArray scope = R"({"error":"invalid_scope"})";
    for (const auto& [reply, reason, text] : Table<TokenReply, const char*, const char*>{
             {{0, "", HttpClient::TimedOut}, "network", "does not answer."},
             {{0, "", HttpClient::ConnectionFailed}, "network", "is not reached."},
             {{0, "", HttpClient::TlsFailed}, "network", "no secure connection"},
             {{0, "", HttpClient::CertificateDate}, "clock", "certificate is not valid"},
             {{401, ""}, "client", "No login code: the login service answered with status 401."},
             {{200, "<html>"}, "service", "the login service's answer is not understood."},
             {{400, R"({"error":"unauthorized_client","error_description":"who?"})"},
              "client",
              "unauthorized_client, who?."},
             {{503, "", HttpClient::NoFailure, now + 5 * minute}, "service", "status 503."},
             {{503, "", HttpClient::NoFailure, now + 6 * minute},
              "clock",
              "clock is 6 minutes slow."},
             {{200, "[]", HttpClient::NoFailure, now - 90 * minute}, "clock", "90 minutes fast."},
             {{400, scope, HttpClient::NoFailure, now - 90 * minute},
              "client",
              "invalid_scope."}}) {
        LoginWorld world;
        world.send(QString());
        world.answer(reply);
        EXPECT_EQ(world.state().reason(), reason) << world.state().problem().source().toStdString();
        EXPECT_TRUE(world.state().problem().source().contains(text))
            << world.state().problem().source().toStdString();
    }
}

TEST(DeviceLoginFormTest, SendsTheFieldsInOrderAndTheSecretWhereItBelongs)
{
    LoginWorld world;
    world.send(QString());
    const auto& first = world.endpoint.posts.front();
    EXPECT_EQ(first.url, world.info().deviceCodeUrl());
    EXPECT_EQ(first.form, (TokenEndpoint::Form{{"client_id", "client"}, {"scope", "r_usr w_usr"}}));
    world.answer(200, deviceAnswer);
    world.clock.step();
    EXPECT_EQ(world.endpoint.posts.front().form,
              (TokenEndpoint::Form{{"client_id", "client"},
                                   {"client_secret", "hidden"},
                                   {"device_code", "DEVICE"},
                                   {"grant_type", "urn:ietf:params:oauth:grant-type:device_code"},
                                   {"scope", "r_usr w_usr"}}));

    KeloOAuth2ServiceInfo basic = world.info();
    basic.setAuthMethod(KeloOAuth2AuthMethod::Basic_);
    world.endpoint.askForTokens(basic, {}, {});
    EXPECT_EQ(world.endpoint.posts.back().authorization, "Basic Y2xpZW50OmhpZGRlbg==");
    EXPECT_EQ(world.endpoint.posts.back().field("client_secret"), "");
    world.endpoint.posts.pop_back(); // nobody waits for its answer
}

TEST(DeviceLoginFormTest, AStartAfterTheEndOfACodeGetsANewOneForAllAlsoWhileAPollHangs)
{
    LoginWorld world;
    world.send(QString());
    world.answer(200, deviceAnswer);
    while (world.endpoint.posts.empty())
        ASSERT_TRUE(world.clock.step());
    EXPECT_EQ(KeloOAuth2Info(world.send(QString()).value().toHash()).userCode(), "QWERT");
    world.clock.pass(300);
    const auto first = world.send(QString());
    const auto second = world.send(QString());
    ASSERT_EQ(world.endpoint.posts.size(), 2u) << "the poll that hangs and one for a code";
    world.answer(200, tokenAnswer);
    world.answer(200, R"({"deviceCode":"E","userCode":"NEW","verificationUri":"v"})");
    EXPECT_EQ(KeloOAuth2Info(first.value().toHash()).userCode(), "NEW");
    EXPECT_EQ(first.value(), second.value());
    EXPECT_FALSE(world.state().loggedIn());

    world.clock.pass(302);
    EXPECT_EQ(world.endpoint.posts.size(), 1u) << "the poll of the new code, which hangs too";
    EXPECT_EQ(world.state().reason(), "network");
}

TEST(DeviceLoginFormTest, ALogoutDropsTheLateAnswer)
{
    LoginWorld world;
    world.send(QString());
    world.answer(200, deviceAnswer);
    world.clock.step();
    world.send("logout");
    world.log.clear();
    world.answer(200, tokenAnswer);
    EXPECT_EQ(world.log, QStringList{"2 s: poll"});
    EXPECT_FALSE(world.state().isPending());
    world.clock.pass(400);
    EXPECT_EQ(world.endpoint.count, 2) << "a code and a poll";
}
