/*
 * Names folders, orders them and runs a pack download. startDownload writes the package to a
 * temporary zip through a JUCE download task with this object as listener; progress and finished
 * run on the task's thread. finished unpacks into the user "Packs" folder, deletes the zip, clears
 * the downloading flag and tells the delegate. The destructor resets the task before removing any
 * zip left behind.
 */
#include "JUCEui/Preset/PresetDirectory.h"

#include "JUCEui/Preset/PackUnpacker.h"
#include "JUCEui/Preset/PresetDirectoryDelegate.h"
#include "JUCEui/Preset/ResourcesManager.h"
#include "JUCEui/Preset/TextRules.h"

#include <algorithm>

namespace
{
juce::String builtInName (PackInfo::DirectoryType type, const juce::String& folderName)
{
    switch (type)
    {
        case PackInfo::allPresets:
            return "ALL";
        case PackInfo::user:
            return "USER";
        case PackInfo::favourites:
            return "FAVOURITES";
        case PackInfo::pack:
            break;
    }

    // Only pack folders keep the given name; the built-in types ignore folderName.
    return folderName;
}
} // namespace

PresetDirectory::PresetDirectory (PackInfo::DirectoryType type, juce::String folderName)
    : PresetObject (folder, builtInName (type, folderName), {})
{
    packInfo.type = type;
}

PresetDirectory::PresetDirectory (juce::File folderOnDisk)
    : PresetObject (folder, TextRules::toUpperCase (folderOnDisk.getFileName()), folderOnDisk)
{
    packInfo.type = PackInfo::pack;
}

PresetDirectory::~PresetDirectory()
{
    // Destroying the task cancels the transfer and joins its thread, so no callback outlives us.
    downloadTask.reset();

    // Still true only when finished() has not cleared it, so the temporary zip would otherwise
    // stay on disk.
    if (downloading)
        downloadFile.deleteFile();
}

bool PresetDirectory::operator<(const PresetDirectory& other) const
{
    if (packInfo.type != other.packInfo.type)
        return packInfo.type < other.packInfo.type;

    return name.compare (other.name) < 0;
}

bool PresetDirectory::compareDirectories (PresetDirectory* a, PresetDirectory* b)
{
    return *a < *b;
}

long PresetDirectory::presetCount()
{
    // Null entries are dropped before counting.
    presets.erase (std::remove (presets.begin(), presets.end(), nullptr), presets.end());
    return static_cast<long> (presets.size());
}

juce::String PresetDirectory::downloadedContentPath() const
{
    if (packInfo.packageUrl.isEmpty())
        return {};

    const auto packs = ResourcesManager::getUserDirectory ("Packs");

    // An empty File gives nowhere to unpack, so the path stays empty.
    if (packs == juce::File())
        return {};

    const auto target = packs.getChildFile (name);

    // A name such as "../X" resolves outside "Packs"; isAChildOf rejects it before checkDirectory
    // is asked to create anything.
    if (! target.isAChildOf (packs) || ! ResourcesManager::checkDirectory (target))
        return {};

    return target.getFullPathName();
}

bool PresetDirectory::hasContentToDownload() const
{
    return file.exists() && ! packInfo.packageUrl.isEmpty();
}

bool PresetDirectory::isDownloading() const
{
    return downloading;
}

bool PresetDirectory::startDownload()
{
    if (! hasContentToDownload() || isDownloading())
        return false;

    // Joins the thread of the previous download, which may still be returning from finished().
    downloadTask.reset();

    // A fresh temporary file for each download, so an earlier zip is never reused.
    downloadFile = juce::File::createTempFile (".zip");
    packInfo.downloadProgress = 0.0f;
    // Set before the task starts, so that a finished() arriving on the task's thread finds it set
    // and is the one to clear it.
    downloading = true;
    downloadTask = packInfo.packageUrl.downloadToFile (downloadFile, juce::URL::DownloadTaskOptions().withListener (this));

    if (downloadTask == nullptr)
    {
        downloading = false;
        downloadFile.deleteFile();
        return false;
    }

    return true;
}

void PresetDirectory::progress (juce::URL::DownloadTask*, juce::int64 bytesDownloaded, juce::int64 totalLength)
{
    // An unknown length (zero or negative) keeps the last fraction; 512 of 2048 bytes gives 0.25.
    if (totalLength > 0)
        packInfo.downloadProgress = static_cast<float> (static_cast<double> (bytesDownloaded) / static_cast<double> (totalLength));
}

void PresetDirectory::finished (juce::URL::DownloadTask*, bool success)
{
    // JUCE reports progress before each read, so the last report falls short of the total.
    if (success)
        packInfo.downloadProgress = 1.0f;

    // A failed download leaves a file that does not open as a zip, and then nothing is unpacked.
    const auto destination = downloadedContentPath();

    if (destination.isNotEmpty())
        PackUnpacker::unpack (downloadFile, juce::File (destination));

    downloadFile.deleteFile();
    // Cleared only after the zip is deleted, so startDownload cannot start over while this file is
    // still in use.
    downloading = false;

    if (delegate != nullptr)
        delegate->didFinishDownloadingPack (this);
}
