// libFuzzer target: the favourites text of the settings file, read by a preset manager holding the
// factory presets. Reading a text marks each preset at most once, the text written back from the
// marks reads back to the same marks, and a star added to the text keeps every name in it exactly:
// the escaped form reads back to itself.

#include "FuzzEnvironment.h"

#include "JUCEui/Preset/FavouritePresets.h"
#include "JUCEui/Preset/PresetManager.h"
#include "WavoloEQ/EQ3ParameterList.h"

#include <FactoryPresetsData.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
/** Keeps the favourites text in memory, in place of the processor and its settings file. */
class MemoryDelegate : public PresetManagerDelegate
{
public:
    void replaceTreeState (juce::ValueTree) override {}
    juce::String updateFavourites (const std::function<juce::String (const juce::String&)>& change) override
    {
        favourites = change (favourites);
        return {};
    }
    void retrieveFavoritePresets() override {}
    ParameterList* getParameters() override { return &parameters; }
    juce::ValueTree getCurrentTreeState() override { return juce::ValueTree ("Parameters"); }

    EQ3ParameterList parameters;
    juce::String favourites;
};

void check (bool condition)
{
    if (! condition)
        std::abort();
}

juce::String savedText (PresetManager& manager, MemoryDelegate& delegate)
{
    manager.saveFavoritePresets();
    return delegate.favourites;
}

/** The manager with the factory presets, built once. */
struct Fixture
{
    Fixture()
    {
        manager.init (&delegate, nullptr, juce::ValueTree ("Parameters"));
    }

    MemoryDelegate delegate;
    PresetManager manager{"eq3prs", {FactoryPresetsData::FactoryPresets_zip, FactoryPresetsData::FactoryPresets_zipSize}, "", std::make_unique<PresetParser>()};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzEnvironment::install();
    static Fixture fixture;
    auto& manager = fixture.manager;

    const auto text = juce::String::createStringFromData (data, static_cast<int> (size));
    manager.retrieveFavoritePresets (text);

    for (const auto& preset : manager.getPresets())
        check (std::count (preset->tags.begin(), preset->tags.end(), juce::String ("FAVOURITES")) == (preset->favourite ? 1 : 0));

    const auto written = savedText (manager, fixture.delegate);
    manager.retrieveFavoritePresets (written);
    check (savedText (manager, fixture.delegate) == written);

    const auto& starred = *manager.getPresets().back();
    const auto withStar = FavouritePresets::withMark (text, starred, true, manager.getPresets());
    check (withStar.startsWith (FavouritePresets::formatLine));
    check (FavouritePresets::withMark (withStar, starred, true, manager.getPresets()) == withStar);
    return 0;
}
