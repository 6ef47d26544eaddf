#include "JUCEui/UI/Header/VersionCheck.h"
#include "helpers/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
juce::MemoryBlock replyOf (const juce::String& text)
{
    return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
}

VersionCheck::Result waitForResult (const VersionCheck& check, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (check.getResult() == VersionCheck::Result::pending && juce::Time::getMillisecondCounter() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    return check.getResult();
}

struct ReplyCase
{
    const char* reply;
    VersionCheck::Result expected;
};

class VersionCheckReplies : public ::testing::TestWithParam<ReplyCase>
{
};
} // namespace

// A local server answers at once; only a well-formed newer version that fits the reply cap counts.
TEST_P (VersionCheckReplies, ANewerVersionOnlyFromAShortWellFormedReply)
{
    LocalHttpServer server (replyOf (GetParam().reply));
    ASSERT_NE (server.getPort(), 0);
    VersionCheck check (server.getUrl ("version?product=wavolo"), "1.2.0");
    EXPECT_EQ (waitForResult (check, 10000), GetParam().expected);
    EXPECT_EQ (server.getRequestCount(), 1);
    EXPECT_TRUE (server.getLastRequestLine().startsWith ("GET /version?product=wavolo ")) << server.getLastRequestLine();
}

INSTANTIATE_TEST_SUITE_P (Replies, VersionCheckReplies,
                          ::testing::Values (ReplyCase{"1.2.1", VersionCheck::Result::newerAvailable}, ReplyCase{"1.10.0\n", VersionCheck::Result::newerAvailable},
                                             ReplyCase{"1.2.0", VersionCheck::Result::noNewer}, ReplyCase{"", VersionCheck::Result::noNewer},
                                             ReplyCase{"garbage", VersionCheck::Result::noNewer},
                                             // A web page that happens to begin with a version is no version.
                                             ReplyCase{"9.9.9                                    <html></html>", VersionCheck::Result::noNewer}));

// Nothing listens: the check gives up without a notice.
TEST (VersionCheck, NoServerMeansNoNotice)
{
    juce::StreamingSocket unused;
    ASSERT_TRUE (unused.createListener (0, "127.0.0.1"));
    const auto port = unused.getBoundPort();
    unused.close();
    VersionCheck check (juce::URL ("http://127.0.0.1:" + juce::String (port) + "/version"), "1.2.0");
    EXPECT_EQ (waitForResult (check, 10000), VersionCheck::Result::noNewer);
}

// A server that holds its reply: the check stays pending without blocking anyone, and destroying
// it cancels the request and joins its thread well before the server would answer.
TEST (VersionCheck, DestroyingWhileTheServerHoldsItsReplyCancelsTheRequest)
{
    LocalHttpServer server (replyOf ("9.0.0"), 30000);
    const auto start = juce::Time::getMillisecondCounter();
    {
        VersionCheck check (server.getUrl ("version"), "1.2.0", 10000);
        const auto asked = [&]
        { return server.getRequestCount() > 0; };
        for (int i = 0; i < 1000 && ! asked(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        EXPECT_TRUE (asked());
        EXPECT_EQ (check.getResult(), VersionCheck::Result::pending);
    }
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 8000u) << "the request was cancelled, not waited for";
}

// A server that never answers within the time-out: no notice.
TEST (VersionCheck, AReplyLaterThanTheTimeOutIsNoNotice)
{
    LocalHttpServer server (replyOf ("9.0.0"), 30000);
    VersionCheck check (server.getUrl ("version"), "1.2.0", 1000);
    EXPECT_EQ (waitForResult (check, 15000), VersionCheck::Result::noNewer);
}
