#include "JUCEui/Files/AtomicFileWriter.h"

#include "helpers/ScopedFileSizeLimit.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
using Policy = AtomicFileWriter::Policy;
using Kind = AtomicFileWriter::Outcome::Kind;

juce::MemoryBlock bytesOf (const juce::String& text)
{
    return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
}

/** The target before the write, the policy and the file it may replace, and what must come of it. */
struct WriteCase
{
    const char* name;
    /** Arranges the target ("old" or nothing) and returns the identity to pass. */
    std::function<std::optional<FileVersion> (const juce::File& target)> arrange;
    Policy policy;
    Kind expectedKind;
    /** The target's text afterwards; empty: no target. */
    const char* expectedText;
};

void PrintTo (const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

std::optional<FileVersion> nothing (const juce::File&)
{
    return std::nullopt;
}

std::optional<FileVersion> oldFile (const juce::File& target)
{
    target.replaceWithText ("old");
    return FileVersion::of (target);
}

/** The identity of the old file, which someone then replaces with "changed". */
std::optional<FileVersion> replacedSince (const juce::File& target)
{
    const auto seen = oldFile (target);
    target.deleteFile();
    target.replaceWithText ("changed");
    return seen;
}

const WriteCase writeCases[] = {
    {"CreateWhereNothingIs", nothing, Policy::createOnly, Kind::written, "new"},
    {"CreateNeverReplaces", [] (const juce::File& target)
     { oldFile (target); return std::nullopt; },
     Policy::createOnly, Kind::targetExists, "old"},
    {"ReplaceReplaces", oldFile, Policy::replace, Kind::written, "new"},
    {"ReplaceTheFileKnown", oldFile, Policy::replaceIfUnchanged, Kind::written, "new"},
    {"ReplaceIfUnchangedRefusesAFileReplacedSince", replacedSince, Policy::replaceIfUnchanged, Kind::targetExists, "changed"},
    {"ReplaceIfUnchangedRefusesAFileWhenNoneWasKnown", [] (const juce::File& target)
     { oldFile (target); return std::nullopt; },
     Policy::replaceIfUnchanged, Kind::targetExists, "old"},
    {"ReplaceIfUnchangedCreatesWhereNothingIs", nothing, Policy::replaceIfUnchanged, Kind::written, "new"},
};

class AtomicFileWriterCase : public ::testing::TestWithParam<WriteCase>
{
protected:
    void SetUp() override
    {
        TestDataRoot::clear();
        folder.createDirectory();
    }

    const juce::File folder = TestDataRoot::get().getChildFile ("Folder");
};
} // namespace

// Each policy replaces exactly what it may, and no temporary file stays.
TEST_P (AtomicFileWriterCase, WritesOnlyWhatThePolicyAllows)
{
    const auto target = folder.getChildFile ("target.txt");
    const auto expected = GetParam().arrange (target);

    const auto outcome = AtomicFileWriter::write (bytesOf ("new"), target, GetParam().policy, expected);

    EXPECT_EQ (outcome.kind, GetParam().expectedKind) << outcome.error;
    EXPECT_EQ (target.loadFileAsString(), GetParam().expectedText);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P (Policies, AtomicFileWriterCase, ::testing::ValuesIn (writeCases), [] (const auto& info)
                          { return std::string (info.param.name); });

class AtomicFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDataRoot::clear();
        folder.createDirectory();
    }

    const juce::File folder = TestDataRoot::get().getChildFile ("Folder");
};

// Writers that create one name at the same moment: exactly one wins, the others are told the
// file exists, and the file holds the winner's text whole.
TEST_F (AtomicFileWriterTest, OfWritersCreatingOneFileAtOnceExactlyOneWins)
{
    constexpr int writers = 8;
    const auto target = folder.getChildFile ("Shared.eq3prs");
    std::atomic<bool> go{false};
    std::vector<AtomicFileWriter::Outcome> outcomes (writers);
    std::vector<std::thread> threads;
    threads.reserve (writers);

    for (int i = 0; i < writers; ++i)
        threads.emplace_back ([&, i]
                              {
                                  while (! go)
                                      std::this_thread::yield();
                                  outcomes[static_cast<size_t> (i)] = AtomicFileWriter::write (bytesOf ("writer " + juce::String (i)), target, Policy::createOnly); });

    go = true;

    for (auto& thread : threads)
        thread.join();

    int winner = -1;
    for (int i = 0; i < writers; ++i)
    {
        if (outcomes[static_cast<size_t> (i)].wasWritten())
        {
            EXPECT_EQ (winner, -1) << "two writers created the file";
            winner = i;
        }
        else
        {
            EXPECT_EQ (outcomes[static_cast<size_t> (i)].kind, Kind::targetExists);
        }
    }

    ASSERT_NE (winner, -1);
    EXPECT_EQ (target.loadFileAsString(), "writer " + juce::String (winner));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

// The temporary name does not grow with the target's: a target of the longest name the file
// system takes is written.
TEST_F (AtomicFileWriterTest, ATargetOfTheLongestFileNameIsWritten)
{
    const auto target = folder.getChildFile (juce::String::repeatedString ("x", 248) + ".eq3prs");
    ASSERT_EQ (target.getFileName().getNumBytesAsUTF8(), 255u);

    const auto outcome = AtomicFileWriter::write (bytesOf ("new"), target, Policy::createOnly);

    EXPECT_TRUE (outcome.wasWritten()) << outcome.error;
    EXPECT_EQ (target.loadFileAsString(), "new");
}

// A write that fails says the system's reason and leaves the target and the folder as they were.
TEST_F (AtomicFileWriterTest, AFailureSaysWhyAndLeavesTheTarget)
{
    const auto target = folder.getChildFile ("target.txt");
    target.replaceWithText ("old");

    {
        const ScopedFileSizeLimit fullDisk (2);
        const auto outcome = AtomicFileWriter::write (bytesOf ("longer than two bytes"), target, Policy::replace);
        EXPECT_EQ (outcome.kind, Kind::failed);
        EXPECT_EQ (outcome.error, "File too large");
    }

    const auto missing = AtomicFileWriter::write (bytesOf ("new"), folder.getChildFile ("Missing/target.txt"), Policy::createOnly);
    EXPECT_EQ (missing.kind, Kind::failed);
    EXPECT_EQ (missing.error, "No such file or directory");

    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1);
}
