#include "JUCEui/Editors/Editor.h"
#include "JUCEui/Files/StorageLocations.h"
#include "JUCEui/LookAndFeel/Kelmor.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <cstdlib>
#include <iostream>

// editor-pictures FOLDER: draws the product's editor as a host opens it (the real processor with
// its default preset, one timer tick) at 100 % and 150 % into FOLDER/editor-100.png and
// FOLDER/editor-150.png. Presets and settings are read from a private temporary folder, so the
// pictures never show the user's own.

namespace
{
bool writePicture (juce::AudioProcessorEditor& editor, int width, const juce::File& file)
{
    editor.setSize (width, width * 390 / 850);
    if (auto* productEditor = dynamic_cast<Editor*> (&editor))
        productEditor->timerCallback();
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (Kelmor::background);
        editor.paintEntireComponent (g, true);
    }
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2 || std::string (argv[1]).empty())
    {
        std::cerr << "usage: editor-pictures FOLDER\n";
        return 2;
    }
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    if (! folder.createDirectory())
    {
        std::cerr << "editor-pictures: cannot create " << folder.getFullPathName() << "\n";
        return 2;
    }

    const auto root = juce::File::createTempFile ("wavolo-editor-pictures");
    root.createDirectory();
    // No other thread exists yet (JUCE starts none before its initialiser below).
    setenv (StorageLocations::rootVariable, root.getFullPathName().toRawUTF8(), 1); // NOLINT(concurrency-mt-unsafe)
    bool written = false;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        WavoloEQProcessor processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        written = writePicture (*editor, 850, folder.getChildFile ("editor-100.png")) && writePicture (*editor, 1275, folder.getChildFile ("editor-150.png"));
    }
    root.deleteRecursively();
    if (! written)
    {
        std::cerr << "editor-pictures: cannot write into " << folder.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "editor-pictures: wrote editor-100.png and editor-150.png into " << folder.getFullPathName() << "\n";
    return 0;
}
