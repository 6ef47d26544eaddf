#pragma once

class PresetDirectory;

/** Told when a preset folder has finished downloading and unpacking its content. */
class PresetDirectoryDelegate
{
public:
    virtual ~PresetDirectoryDelegate() = default;

    /** Called on the download's own thread once the content of `directory` is unpacked. */
    virtual void didFinishDownloadingPack (PresetDirectory* directory) = 0;
};
