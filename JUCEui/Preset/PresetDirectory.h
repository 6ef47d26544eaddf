#pragma once

#include "JUCEui/Preset/PackInfo.h"
#include "JUCEui/Preset/PresetObject.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <memory>
#include <vector>

class PresetDirectoryDelegate;

/** A preset folder: one of the built-in folders ("ALL", "USER", "FAVOURITES") or a factory or pack
    folder. It lists (but does not own) its presets, carries the pack description and picture, and
    can download and unpack the pack's content from its package address.

    Everything except the download callbacks runs on the message thread. */
class PresetDirectory : public PresetObject,
                        public juce::URL::DownloadTaskListener
{
public:
    /** A built-in or named folder without a file: "ALL", "USER" and "FAVOURITES" for the types
        allPresets, user and favourites; `folderName` for a pack. */
    PresetDirectory (PackInfo::DirectoryType type, juce::String folderName);

    /** A pack folder on disk, named after the folder in upper case. */
    explicit PresetDirectory (juce::File folder);

    /** Cancels a running download and waits for its thread. */
    ~PresetDirectory() override;

    /** Smaller type first; equal types by name in code-point order. */
    bool operator<(const PresetDirectory& other) const;

    /** Sort predicate: whether `a` comes before `b`. */
    static bool compareDirectories (PresetDirectory* a, PresetDirectory* b);

    /** Number of presets listed in this folder. */
    long presetCount();

    /** The folder that receives this pack's downloaded content (user folder, "Packs", folder name),
        created when missing. Empty when the folder has no package address, when the name would
        lead outside "Packs" or when the folder cannot be created. Any thread. */
    juce::String downloadedContentPath() const;

    /** Whether the folder exists on disk and has a package address. */
    bool hasContentToDownload() const;

    /** Starts downloading the package into a temporary zip file; its content is unpacked when the
        download ends and the delegate is told. Returns false when there is nothing to download or a
        download is running already. */
    bool startDownload();

    /** Whether a download has been started and not yet finished. */
    bool isDownloading() const;

    /** Download thread: records the fraction downloaded. */
    void progress (juce::URL::DownloadTask* task, juce::int64 bytesDownloaded, juce::int64 totalLength) override;

    /** Download thread: marks a complete download as fully downloaded, unpacks the downloaded zip into downloadedContentPath() (refusing an archive
        with any entry that would land outside it), deletes the zip and tells the delegate. */
    void finished (juce::URL::DownloadTask* task, bool success) override;

    /** Told when a download has been unpacked; not owned. */
    PresetDirectoryDelegate* delegate = nullptr;
    PackInfo packInfo;
    /** The folder's picture; null when it has none. */
    juce::Image image;
    /** The presets listed in this folder, in creation order; not owned. */
    std::vector<PresetObject*> presets;

private:
    std::unique_ptr<juce::URL::DownloadTask> downloadTask;
    juce::File downloadFile;
    /** Set by startDownload, cleared when finished() is done with the downloaded file. */
    std::atomic<bool> downloading{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDirectory)
};
