/*
 * Runs BoundedFile::read with a 10-byte limit on each kind of path a user could point at. The
 * paths are a small file, an empty file, an 11-byte file, a pipe, an endless device, a folder, a
 * missing file and a link to nothing. Each case builds its path in its own fresh folder under the
 * test data root. It states the exact error expected, which is empty when the read should succeed.
 */
#include "JUCEui/Input/BoundedFile.h"

#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace
{
struct FileCase
{
    const char* name;
    std::function<juce::File (const juce::File& folder)> make; ///< creates the file to read
    const char* error;                                         ///< expected error; empty when read
};

void PrintTo (const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoundedFileRead : public ::testing::TestWithParam<FileCase>
{
};

// Always writes the same name, so each case folder holds at most one such file.
juce::File withText (const juce::File& folder, const char* text)
{
    auto file = folder.getChildFile ("file");
    file.replaceWithText (text);
    return file;
}

// The limit used below is 10 bytes: "0123456789" fits exactly, and the 11-character text is one
// byte over.
const FileCase fileCases[] = {
    {"SmallFile", [] (const juce::File& folder)
     { return withText (folder, "0123456789"); },
     ""},
    {"EmptyFile", [] (const juce::File& folder)
     { return withText (folder, ""); },
     ""},
    {"LargerThanTheLimit", [] (const juce::File& folder)
     { return withText (folder, "0123456789A"); },
     "is larger than 10 bytes"},
    {"Fifo", [] (const juce::File& folder)
     {
         auto fifo = folder.getChildFile ("fifo");
         // Opening a pipe for reading waits for a writer, so this case shows that read returns at
         // once anyway.
         mkfifo (fifo.getFullPathName().toRawUTF8(), 0600);
         return fifo;
     },
     "is a pipe, not a regular file"},
    {"EndlessDevice", [] (const juce::File&)
     { return juce::File ("/dev/zero"); },
     "is a device, not a regular file"},
    {"Folder", [] (const juce::File& folder)
     { return folder; },
     "is a folder"},
    {"Missing", [] (const juce::File& folder)
     { return folder.getChildFile ("missing"); },
     "does not exist"},
    {"DanglingLink", [] (const juce::File& folder)
     {
         auto link = folder.getChildFile ("link");
         // The target "gone" is never created, so the link exists but leads nowhere.
         folder.getChildFile ("gone").createSymbolicLink (link, true);
         return link;
     },
     "does not exist"},
};
} // namespace

// Whatever the path leads to, reading returns at once, with the bytes or the reason.
TEST_P (BoundedFileRead, ReadsRegularFilesWithinTheLimitAndNothingElse)
{
    // A folder per case name keeps cases from seeing each other's files; it is deleted first in
    // case an earlier run left it behind.
    const auto folder = TestDataRoot::get().getChildFile ("bounded-" + juce::String (GetParam().name));
    folder.deleteRecursively();
    folder.createDirectory();
    const auto file = GetParam().make (folder);

    const auto contents = BoundedFile::read (file, 10);
    EXPECT_EQ (contents.error, juce::String (GetParam().error));
    // checkRegular judges only the kind of file, not its size, so it must pass for files that read
    // fine and for the one refused only as too large.
    EXPECT_EQ (BoundedFile::checkRegular (file).isEmpty(), juce::String (GetParam().error).isEmpty() || juce::String (GetParam().error).startsWith ("is larger"));

    if (contents.ok())
    {
        EXPECT_EQ (contents.asText(), file.loadFileAsString());
    }
    else
    {
        // A refused read must carry no partial bytes.
        EXPECT_EQ (contents.data.getSize(), 0u);
    }

    folder.deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P (Files, BoundedFileRead, ::testing::ValuesIn (fileCases), [] (const auto& info)
                          { return std::string (info.param.name); });
