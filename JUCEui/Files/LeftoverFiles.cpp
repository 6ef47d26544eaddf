/*
 * Deletes old regular files in one folder whose names a caller's predicate accepts, and supplies
 * two such predicates, for temporary names of older preset writers and of JUCE.
 */
#include "JUCEui/Files/LeftoverFiles.h"

#include <sys/stat.h>

namespace
{
constexpr const char* hexDigits = "0123456789abcdef";

bool isHex (const juce::String& text, int maximumLength)
{
    return text.isNotEmpty() && text.length() <= maximumLength && text.containsOnly (hexDigits);
}
} // namespace

int LeftoverFiles::clear (const juce::File& folder, const std::function<bool (const juce::String& fileName)>& isLeftoverName)
{
    if (! folder.isDirectory())
        return 0;

    // Seconds, to compare with st_mtim.tv_sec; a file stamped in the future has a negative age and
    // stays.
    const auto now = juce::Time::getCurrentTime().toMilliseconds() / 1000;
    int deleted = 0;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
    {
        struct stat status = {};

        // lstat rather than stat: a symbolic link with a matching name is not a regular file here
        // and is skipped.
        if (! isLeftoverName (file.getFileName()) || ::lstat (file.getFullPathName().toRawUTF8(), &status) != 0 || ! S_ISREG (status.st_mode))
            continue;

        if (now - static_cast<juce::int64> (status.st_mtim.tv_sec) >= minimumAgeSeconds && file.deleteFile())
            ++deleted;
    }

    return deleted;
}

bool LeftoverFiles::isOlderPresetTemporaryName (const juce::String& fileName, const juce::String& extension)
{
    if (! fileName.startsWithChar ('.') || ! fileName.endsWith (".tmp"))
        return false;

    // ".song.preset.1a2b.tmp" with extension "preset" gives inner "song.preset.1a2b", preset name
    // "song.preset" and hex "1a2b", which matches.
    const auto inner = fileName.substring (1, fileName.length() - 4);
    const auto presetFileName = inner.upToLastOccurrenceOf (".", false, false);
    const auto presetSuffix = "." + extension;

    return isHex (inner.fromLastOccurrenceOf (".", false, false), 16) && presetFileName.length() > presetSuffix.length() && presetFileName.endsWith (presetSuffix);
}

bool LeftoverFiles::isJuceTemporaryName (const juce::String& fileName, const juce::File& target)
{
    const auto stem = target.getFileNameWithoutExtension();
    const auto extension = target.getFileExtension();

    // The length test keeps some text between stem and extension; for "settings.xml",
    // "settings_temp1a2b_tempff.xml" splits into "temp1a2b" and "tempff", both accepted.
    if (! fileName.startsWith (stem + "_temp") || ! fileName.endsWith (extension) || fileName.length() <= stem.length() + extension.length())
        return false;

    // What lies between is "_temp<hex>" once or more.
    auto parts = juce::StringArray::fromTokens (fileName.substring (stem.length(), fileName.length() - extension.length()), "_", {});
    parts.remove (0); // empty: the text starts with "_"

    if (parts.isEmpty())
        return false;

    // A bare "temp", or an empty part from a doubled "_", fails, since isHex rejects empty text.
    for (const auto& part : parts)
        if (! part.startsWith ("temp") || ! isHex (part.substring (4), 8))
            return false;

    return true;
}
