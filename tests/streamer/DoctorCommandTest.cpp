#include "streamer/ScriptedStreamer.h"

#include <gmock/gmock.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

using testing::HasSubstr;
using testing::Not;

TEST(DoctorCommand, FailsOnWhatKeepsItFromPlaying)
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    ScriptedStreamer streamer;
    streamer.answer("GET /healthz", {200, "ok\n", "text/plain"});
    streamer.answer("GET /readyz", {503, "starting", "text/plain"});
    streamer.answer("GET /api/v1/login", {200, R"({"loggedIn":true})"});
    const std::string state = folder.filePath("deep/state").toStdString();
    const auto good = streamer.run({"doctor", "--state-dir", state});
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_THAT(good.out, HasSubstr("GStreamer 1."));
    EXPECT_THAT(good.out, HasSubstr("ok    login      logged in"));
    EXPECT_THAT(good.out, HasSubstr("warn  ready "));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(state)));
    streamer.answer("GET /api/v1/logins",
                    {200, R"({"logins":[{"service":"a","loggedIn":true},{"service":"b"}]})"});
    streamer.answer("GET /readyz",
                    {200, R"({"status":"ready","problems":["no x"],"waiting":{"text":"for it"}})"});
    const std::string late = streamer.run({"doctor"}).out;
    EXPECT_THAT(late, HasSubstr("warn  ready      for it"));
    EXPECT_THAT(late, HasSubstr("FAIL  module     no x"));
    EXPECT_THAT(late, HasSubstr("ok    login      a: logged in\n"
                                "warn  login      b: not logged in (kelo login b)\n"));

    QFile file(folder.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)); // nothing can be made below a file
    const auto bad =
        streamer.run({"doctor", "--state-dir", file.fileName().toStdString() + "/state", "--server",
                      "http://127.0.0.1:1"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_THAT(bad.out, HasSubstr("FAIL  streamer   no streamer reachable"));
    EXPECT_THAT(bad.out, HasSubstr("FAIL  state "));
}

void writeFile(const QString& name, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(name).path());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Every secret here has "hush" in it, whatever form it takes.
TEST(DoctorCommand, WritesAReportWithoutSecretsForItsOwnerAlone)
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    const QString report = folder.filePath("report.txt");
    writeFile(folder.filePath("kelo.toml"),
              "[log]\nfile = \"" + folder.filePath("log").toUtf8() +
                  "\"\n[player]\noutput = 'sink password=hush1 host=example'\n"
                  "[tidal.oauth2]\nclient_id = \"hush2\"\nclient_secret = 'hush\"3/'\n"
                  "token_url = \"https://example.com/token?x=hush4\"\n"
                  "[module.radio]\napi-key = \"hush27\"\nlogin = { password = \"hush28\" }\n");
    writeFile(folder.filePath("state/oauth2/tidal.json"),
              R"({"accessToken":"hush5","refreshToken":"hush6","user":"hush 26","more":{"secrets":["7hush"]}})");
    writeFile(folder.filePath("log"),
              // So long that its end alone is read.
              "token=" + QByteArray("hush").repeated(40000) +
                  "\na line that stays\nradio hush27 hush28\nplain hush5 and 7hush, hello hush "
                  "26\nid hush%223%2f or hush\\\"3/\n"
                  "Authorization: Basic hush8\ncookie=a; b=hush9\nbearer hush10\n"
                  "{\"refresh_token\" : \"hush11 \\\" hush12\", 'apiKey': 'hush 13'}\n"
                  "https://hush14:hush15@example.com/way?sig=hush16#hush17\n"
                  "GET /x?access_token=hush18&b=1 device_code: hush19\neyJhush20.eyJhush21.hush22\n"
                  "{\\\"password\\\":\\\"hush 23\\\"}\n"
                  "ftp://jane:hush29/hush@30@example.com/x?y\nX-Api-Key: hush31\nuserName: hush32\n"
                  "{\"tokens\": [\"hush33\", \"hush34\"], \"pwd\":\"hush35\"}\nGET "
                  "/users/770011/tracks\n");
    ScriptedStreamer streamer;
    streamer.answer("GET /api/v1/player",
                    {200, R"({"note":"session_id=hush24","icon":"http://example.com/i?hush25"})"});
    streamer.answer("GET /api/v1/rows?path=%2Ftidal&from=0&to=19",
                    {200, R"({"rowsCount":1,"rows":[{"Title":"New","Path":"/tidal/new"}]})"});
    const std::vector<std::string> arguments{"doctor",
                                             "--config",
                                             folder.filePath("kelo.toml").toStdString(),
                                             "--state-dir",
                                             folder.filePath("state").toStdString(),
                                             "--bundle",
                                             report.toStdString()};
    EXPECT_EQ(streamer.run(arguments).status, 0) << "what fails stands in the report";

    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    EXPECT_THAT(text, Not(HasSubstr("hush")));
    for (const char* expected :
         {"\nQt 5.", "GStreamer 1.", "libQt5Core.so.5.", "FAIL  streamer",
          "***@example.com/way?***", "password=*** host=example",
          "\"https://example.com/token?***\"", "oauth2/tidal.json", "ftp://***@example.com/x?***",
          "/users/***/tracks", "a line that stays", "/x?access_token=***&b=1", "New  /tidal/new"})
        EXPECT_THAT(text, HasSubstr(expected));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(file.permissions() & others);
    const auto again = streamer.run(arguments);
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.err, HasSubstr("report.txt is there already"));
}

} // namespace
