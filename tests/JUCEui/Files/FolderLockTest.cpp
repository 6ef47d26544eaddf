#include "JUCEui/Files/FolderLock.h"

#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

class FolderLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDataRoot::clear();
        folder.createDirectory();
    }

    const juce::File folder = TestDataRoot::get().getChildFile ("Folder");
};

// Two holders in one process exclude each other as two processes do; a held lock costs a waiter
// no more than its time-out; and the lock creates nothing in the folder.
TEST_F (FolderLockTest, ExcludesAnotherHolderForNoLongerThanTheTimeOut)
{
    {
        const FolderLock first (folder, 0);
        ASSERT_TRUE (first.isLocked()) << first.getError();

        const auto started = juce::Time::getMillisecondCounterHiRes();
        const FolderLock second (folder, 50);
        const auto waitedMs = juce::Time::getMillisecondCounterHiRes() - started;

        EXPECT_FALSE (second.isLocked());
        EXPECT_TRUE (second.isHeldElsewhere());
        EXPECT_EQ (second.getError(), "is locked by another program");
        EXPECT_GE (waitedMs, 45.0);
        EXPECT_LT (waitedMs, 1000.0);
    }

    const FolderLock afterwards (folder, 0);
    EXPECT_TRUE (afterwards.isLocked());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
}

TEST_F (FolderLockTest, AMissingFolderSaysWhy)
{
    const FolderLock lock (folder.getChildFile ("Missing"), 0);

    EXPECT_FALSE (lock.isLocked());
    EXPECT_FALSE (lock.isHeldElsewhere());
    EXPECT_TRUE (lock.getError().contains ("No such file or directory")) << lock.getError();
}
