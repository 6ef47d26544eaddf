// The VST3 plug-in's entry point: JUCE's VST3 wrapper, compiled here instead of on its own, with a
// component whose state restore is guarded. JUCE's wrapper trusts the length of the private data
// it appends to a state (Vst3StateTrailer): a damaged session made it read outside the state. So a
// state is checked before the wrapper sees it, and nothing thrown below the restore reaches the
// host.
//
// Written against JUCE 7.0.5's VST3 client: this file copies its GetPluginFactory and subclasses
// its JuceVST3Component, which later JUCE releases make final while changing the factory. A JUCE of
// another version stops the build below until the guard is checked again.

// JUCE's entry point is renamed; this file defines the one the host finds.
#define GetPluginFactory juceGetPluginFactory
// NOLINTNEXTLINE(bugprone-suspicious-include): the wrapper is built here, in place of its own file
#include <juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp>
#undef GetPluginFactory

static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "GuardedVst3Entry is written against JUCE 7.0.5's VST3 client: check that JuceVST3Component "
               "can still be subclassed, that GetPluginFactory below still registers what JUCE's own does, "
               "and that Vst3StateTrailer still reads the trailer JUCE writes, then change this version");

#include "JUCEui/Formats/Vst3/Vst3StateTrailer.h"

namespace juce
{
namespace
{
    /** The whole of a host's state stream, or nothing when it cannot be read or is larger than any
        state the plug-in writes. */
    std::optional<MemoryBlock> readWholeState (IBStream& state)
    {
        if (state.seek (0, IBStream::kIBSeekSet, nullptr) != kResultTrue)
            return std::nullopt;

        constexpr Steinberg::int32 chunkBytes = 1 << 16;
        MemoryBlock chunk (chunkBytes);
        MemoryOutputStream whole;

        for (;;)
        {
            Steinberg::int32 bytesRead = 0;
            const auto status = state.read (chunk.getData(), chunkBytes, &bytesRead);

            if (bytesRead <= 0)
                break;

            whole.write (chunk.getData(), static_cast<size_t> (bytesRead));

            if (whole.getDataSize() > Vst3StateTrailer::largestStateBytes)
                return std::nullopt;

            if (status != kResultTrue)
                break;
        }

        return whole.getMemoryBlock();
    }

    class GuardedVst3Component final : public JuceVST3Component
    {
    public:
        using JuceVST3Component::JuceVST3Component;

        tresult PLUGIN_API setState (IBStream* state) override
        {
            if (state == nullptr)
                return kInvalidArgument;

            try
            {
                auto whole = readWholeState (*state);

                if (! whole.has_value())
                    return kResultFalse;

                const auto soundBytes = Vst3StateTrailer::soundPrefix (whole->getData(), whole->getSize());

                if (! soundBytes.has_value() || *soundBytes == 0)
                    return kResultFalse;

                const VSTComSmartPtr<Steinberg::MemoryStream> sound (new Steinberg::MemoryStream (whole->getData(), static_cast<Steinberg::TSize> (*soundBytes)), false);
                return JuceVST3Component::setState (sound.get());
            }
            catch (...)
            {
                return kResultFalse;
            }
        }
    };

    FUnknown* createGuardedComponent (Vst::IHostApplication* host)
    {
        return static_cast<Vst::IAudioProcessor*> (new GuardedVst3Component (host));
    }

    PClassInfo2 classInfo (const TUID classId, const char* category)
    {
        return PClassInfo2 (classId, PClassInfo::kManyInstances, category, JucePlugin_Name, JucePlugin_Vst3ComponentFlags, JucePlugin_Vst3Category, JucePlugin_Manufacturer, JucePlugin_VersionString, kVstVersionString);
    }
} // namespace
} // namespace juce

// JUCE's factory, with the guarded component in place of JUCE's own under the same class id.
extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    if (globalFactory == nullptr)
    {
        globalFactory = new JucePluginFactory();
        globalFactory->registerClass (classInfo (JuceVST3Component::iid, kVstAudioEffectClass), createGuardedComponent);
        globalFactory->registerClass (classInfo (JuceVST3EditController::iid, kVstComponentControllerClass), createControllerInstance);
    }
    else
    {
        globalFactory->addRef();
    }

    return dynamic_cast<IPluginFactory*> (globalFactory);
}
