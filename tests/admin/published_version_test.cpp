/*
 * Tests the update check from the comparison of version numbers, through the parsing of the
 * published document, to the request over HTTP. The first two tests call plain functions; the last
 * runs UpdateCheck against a LoopbackHttp server whose reply is replaced between steps. That
 * server lives in the test's own thread, so it answers only while a wait runs the event loop.
 */
#include "admin/loopback_http.h"
#include "admin/published_version.h"
#include "support/testing.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(PublishedVersion, VersionsCompareByTheirNumbers)
{
    const std::pair<const char*, qint64> cases[] = {
        {"1.0.0.10", 1'00'00'10},   {"1.0.0.9", 1'00'00'09},
        {"1.0.1.0", 1'00'01'00},    {"1.0.0.100", 1'00'01'00},
        {"1. 0. 0. 2", 1'00'00'02}, {"2105", 2105},
        {"2.1x.3", 2'01'03},        {"", 0},
        {"1..2", 1'00'02},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(VersionToNumber(text), number) << text;

    EXPECT_EQ(compareWithPublished({"1.0.0.10", 2110}, "1.0.0.9", 2110).ProgramVersion, "1.0.0.10");
    const AvailableUpdate same = compareWithPublished({"1.0.1.0", 2110}, "1.0.0.100", 2110);
    EXPECT_FALSE(same.any());
    // Only the build is higher, 2111 against 2110, so the program's field stays empty.
    const AvailableUpdate database = compareWithPublished({"1.0.0.1", 2111}, "1.0.0.1", 2110);
    EXPECT_EQ(database.DbBuild, "2111");
    EXPECT_EQ(database.ProgramVersion, "");
}

TEST(PublishedVersion, OnlyTwoPlainValuesInTheirOrderAreTaken)
{
    const auto parsed = [](const QByteArray& document) { return parsePublishedVersion(document); };
    // Element names do not matter: the first two values are taken by position, the spaces around
    // 2105 are dropped and a third value is ignored.
    const auto good = parsed("<a><x>1.0.0.2</x>\n<y> 2105 </y><z>ignored</z></a>");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->program, "1.0.0.2");
    EXPECT_EQ(good->build, 2105);

    // Each document breaks one rule and must give no result at all, not a partly filled one. The
    // second has a letter O among the digits of its build.
    for (const char* bad : {
             "<a><x>1.0.0.2</x></a>",                     // one value
             "<a><x>1.0.0.2</x><y>21O5</y></a>",          // no number
             "<a><x>1.0.<b>0</b>.2</x><y>2105</y></a>",   // markup inside a value
             "<a><x>1.0.0.2 <script></x><y>2105</y></a>", // not even XML
             "<a><x>&lt;b&gt;1</x><y>2105</y></a>",       // a version of other characters
             "<!DOCTYPE a [<!ENTITY v \"1.0.0.9\">]><a><x>&v;</x><y>2105</y></a>",
             "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a><x>1</x><y>2</y></a>",
             "<a><x>&ext;</x><y>2105</y></a>",
         })
        EXPECT_FALSE(parsed(bad)) << bad;
    // Digits alone would pass as a version, so it is the length of 40 that refuses this one.
    EXPECT_FALSE(parsed("<a><x>" + QByteArray(40, '1') + "</x><y>2105</y></a>")) << "too long to show";
}

TEST(UpdateCheck, ReadsThePublishedFileWithinItsLimitsAndContactsNothingUnconfigured)
{
    LoopbackHttp server;
    // The spy stores signal arguments as QVariant, which needs the type registered.
    qRegisterMetaType<PublishedVersion>();
    // Uses a new check for each address. value(0) gives a default instead of reading out of range
    // if no signal came, so a timeout shows as a failed expectation.
    const auto outcomeOf = [&](const QString& address) {
        UpdateCheck check;
        QSignalSpy finished(&check, &UpdateCheck::finished);
        EXPECT_TRUE(check.start(address));
        EXPECT_TRUE(finished.wait(5000));
        return finished.value(0).value(0).value<UpdateCheck::Outcome>();
    };

    server.serve(LoopbackHttp::versionFile("9.0.0.0", "2200"));
    UpdateCheck check;
    QSignalSpy finished(&check, &UpdateCheck::finished);
    // The trailing slash is deliberate; the later calls pass the address without one.
    ASSERT_TRUE(check.start(server.address() + "/"));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished[0][0].value<UpdateCheck::Outcome>(), UpdateCheck::Outcome::Loaded);
    EXPECT_EQ(finished[0][1].value<PublishedVersion>().build, 2200);

    // The digits alone fill the limit and the tags take the body past it.
    server.serve("<a><x>1</x><y>" + QByteArray(kPublishedVersionMaxBytes, '1') + "</y></a>");
    EXPECT_EQ(outcomeOf(server.address()), UpdateCheck::Outcome::Malformed);
    server.serve("<html>Not found</html>");
    EXPECT_EQ(outcomeOf(server.address()), UpdateCheck::Outcome::Malformed);
    // A refused connection and an address that is not HTTP end alike: start accepts both, and the
    // outcome arrives by the signal.
    EXPECT_EQ(outcomeOf("http://127.0.0.1:1"), UpdateCheck::Outcome::Unreachable);
    EXPECT_EQ(outcomeOf("file:///etc"), UpdateCheck::Outcome::Unreachable);

    const int served = server.requests();
    EXPECT_FALSE(UpdateCheck().start(""));
    EXPECT_EQ(server.requests(), served);

    // A server that never answers holds nobody up: the check ends when its owner does.
    server.serve({}, true);
    QElapsedTimer timer;
    timer.start();
    {
        // The check is destroyed at the end of this block with its request still open. The 200 ms
        // wait lets the request go out, leaving under 800 ms for the destructor.
        UpdateCheck waiting;
        ASSERT_TRUE(waiting.start(server.address()));
        QTest::qWait(200);
    }
    EXPECT_LT(timer.elapsed(), 1000);
}

} // namespace
