// The LV2 plug-in's entry point: JUCE's descriptor with its state restore and the calls that take
// host input guarded. JUCE's LV2 client decodes the saved state text itself before the processor
// sees it, and its decoder throws std::bad_alloc on a negative size prefix ("-8.<data>"); an
// exception escaping into the host ends the host's session load. So the text is checked here
// first (StateText), and nothing thrown below these calls reaches the host.
//
// Written against JUCE 7.0.5's LV2 client (juce_audio_plugin_client_LV2.cpp): its lv2_descriptor is
// renamed by a compile definition, its state is read under its key (Lv2StateKey) and decoded as
// MemoryBlock text (StateText). A JUCE of another version stops the build below until these are
// checked again.

#include "JUCEui/Formats/Lv2/Lv2StateKey.h"
#include "JUCEui/Formats/StateText.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>

static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "GuardedLv2Descriptor is written against JUCE 7.0.5's LV2 client: check that its lv2_descriptor "
               "can still be renamed, that its state key is Lv2StateKey and its state text what StateText "
               "accepts, then change this version");

/** JUCE's own lv2_descriptor, renamed by a compile definition on JUCE's LV2 client source. */
extern "C" const LV2_Descriptor* juceLv2Descriptor (uint32_t index);

namespace
{
const LV2_Descriptor& juceDescriptor()
{
    static const LV2_Descriptor& descriptor = *juceLv2Descriptor (0);
    return descriptor;
}

const LV2_State_Interface& juceStateInterface()
{
    static const auto& state = *static_cast<const LV2_State_Interface*> (juceDescriptor().extension_data (LV2_STATE__interface));
    return state;
}

/** The URIDs under which an instance's host keeps JUCE's state text. Restore gets no URID map of
    its own, so each instance's are looked up when it is created. */
struct StateKeys
{
    LV2_URID stateText;
    LV2_URID stringType;
};

std::mutex instancesLock;
std::map<LV2_Handle, StateKeys> instances;

const LV2_URID_Map* findUridMap (const LV2_Feature* const* features)
{
    for (auto* feature = features; feature != nullptr && *feature != nullptr; ++feature)
        if (std::strcmp ((*feature)->URI, LV2_URID__map) == 0)
            return static_cast<const LV2_URID_Map*> ((*feature)->data);

    return nullptr;
}

LV2_Handle instantiate (const LV2_Descriptor* descriptor, double sampleRate, const char* bundlePath, const LV2_Feature* const* features)
{
    try
    {
        auto* instance = juceDescriptor().instantiate (descriptor, sampleRate, bundlePath, features);

        if (const auto* map = findUridMap (features); instance != nullptr && map != nullptr)
        {
            const auto key = Lv2StateKey::forPlugin (JucePlugin_LV2URI);
            const std::scoped_lock lock (instancesLock);
            instances[instance] = {map->map (map->handle, key.toRawUTF8()), map->map (map->handle, LV2_ATOM__String)};
        }

        return instance;
    }
    catch (...)
    {
        return nullptr;
    }
}

void cleanup (LV2_Handle instance)
{
    {
        const std::scoped_lock lock (instancesLock);
        instances.erase (instance);
    }

    juceDescriptor().cleanup (instance);
}

/** Whether the state the host holds for `instance` is absent or text that JUCE decodes safely. */
bool storedStateIsSafe (LV2_Handle instance, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    StateKeys keys{};

    {
        const std::scoped_lock lock (instancesLock);
        const auto found = instances.find (instance);

        if (found == instances.end())
            return false;

        keys = found->second;
    }

    size_t size = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    const auto* data = retrieve (handle, keys.stateText, &size, &type, &flags);

    // JUCE's restore reports a missing property or another type itself, without decoding.
    if (data == nullptr || type != keys.stringType)
        return true;

    // JUCE's strings assume valid UTF-8; state text is ASCII.
    const auto* text = static_cast<const char*> (data);
    const auto length = static_cast<int> (strnlen (text, std::min<size_t> (size, std::numeric_limits<int>::max())));

    return juce::CharPointer_UTF8::isValidString (text, length) && StateText::isDecodable (juce::String::fromUTF8 (text, length));
}

LV2_State_Status save (LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle, uint32_t flags, const LV2_Feature* const* features)
{
    try
    {
        return juceStateInterface().save (instance, store, handle, flags, features);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

/** A damaged state text leaves the plug-in as it is (a new instance keeps its defaults). */
LV2_State_Status restore (LV2_Handle instance, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, uint32_t flags, const LV2_Feature* const* features)
{
    try
    {
        if (! storedStateIsSafe (instance, retrieve, handle))
            return LV2_STATE_ERR_BAD_TYPE;

        return juceStateInterface().restore (instance, retrieve, handle, flags, features);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

const void* extensionData (const char* uri)
{
    static const LV2_State_Interface guardedState{save, restore};

    if (std::strcmp (uri, LV2_STATE__interface) == 0)
        return &guardedState;

    return juceDescriptor().extension_data (uri);
}
} // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    if (index != 0)
        return nullptr;

    static const LV2_Descriptor guarded{juceDescriptor().URI, instantiate, juceDescriptor().connect_port, juceDescriptor().activate,
                                        juceDescriptor().run, juceDescriptor().deactivate, cleanup, extensionData};
    return &guarded;
}
