#include "JUCEui/Formats/Lv2/Lv2StateKey.h"
#include "JUCEui/Formats/StateText.h"
#include "JUCEui/Processors/StateBlob.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <dlfcn.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The built LV2 plug-in driven through its C interface, as an LV2 host restores a session: the
// state text in the session goes to the plug-in's state interface, whatever it holds.
namespace
{
/** The host's side of one plug-in instance: URIDs, the features the plug-in needs, and the state
    property that restore hands over. */
class Lv2Host
{
public:
    Lv2Host()
    {
        library = dlopen (WAVOLO_LV2_BINARY, RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
            return;

        const auto entry = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
        descriptor = entry != nullptr ? entry (0) : nullptr;

        if (descriptor == nullptr)
            return;

        const auto* bundle = WAVOLO_LV2_PATH "/";
        instance = descriptor->instantiate (descriptor, 48000.0, bundle, features);
        state = static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
    }

    ~Lv2Host()
    {
        if (instance != nullptr)
            descriptor->cleanup (instance);

        // JUCE's plug-in keeps threads of its own; the library stays loaded for the process.
    }

    /** Restores `text` as the state property of type atom:String. */
    LV2_State_Status restore (const juce::String& text)
    {
        storedText = text.toStdString();
        return state->restore (instance, retrieve, this, 0, features);
    }

    /** The state the plug-in saves now, as the blob its text holds. */
    std::optional<StateBlob> save()
    {
        savedKeys.clear();
        savedText.clear();

        if (state->save (instance, store, this, 0, features) != LV2_STATE_SUCCESS)
            return std::nullopt;

        const auto blob = StateText::decode (juce::String::fromUTF8 (savedText.c_str()));
        return blob ? StateBlob::read (blob->getData(), static_cast<int> (blob->getSize())) : std::nullopt;
    }

    /** The URIs of the keys and the type that the last save stored under. */
    std::vector<std::string> savedKeys;
    std::string savedType;

    void* library = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle instance = nullptr;
    const LV2_State_Interface* state = nullptr;

private:
    LV2_URID map (const char* uri)
    {
        const auto [entry, added] = urids.emplace (uri, static_cast<LV2_URID> (urids.size() + 1));
        return entry->second;
    }

    static LV2_URID mapUri (LV2_URID_Map_Handle handle, const char* uri) { return static_cast<Lv2Host*> (handle)->map (uri); }

    static const void* retrieve (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags)
    {
        auto& host = *static_cast<Lv2Host*> (handle);

        if (key != host.map (host.stateKey.toRawUTF8()))
            return nullptr;

        *size = host.storedText.size() + 1;
        *type = host.map (LV2_ATOM__String);
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return host.storedText.c_str();
    }

    static LV2_State_Status store (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t)
    {
        auto& host = *static_cast<Lv2Host*> (handle);
        host.savedKeys.push_back (host.unmap (key));
        host.savedType = host.unmap (type);
        host.savedText.assign (static_cast<const char*> (value), strnlen (static_cast<const char*> (value), size));
        return LV2_STATE_SUCCESS;
    }

    std::string unmap (LV2_URID urid) const
    {
        for (const auto& [uri, mapped] : urids)
            if (mapped == urid)
                return uri;

        return {};
    }

    std::map<std::string, LV2_URID> urids;
    LV2_URID_Map uridMap{this, mapUri};
    int32_t maximumBlockLength = 512;
    LV2_Options_Option options[2] = {{LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), map (LV2_ATOM__Int), &maximumBlockLength},
                                     {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    LV2_Feature uridFeature{LV2_URID__map, &uridMap};
    LV2_Feature optionsFeature{LV2_OPTIONS__options, options};
    LV2_Feature boundedFeature{LV2_BUF_SIZE__boundedBlockLength, nullptr};
    const LV2_Feature* features[4] = {&uridFeature, &optionsFeature, &boundedFeature, nullptr};
    std::string storedText;
    std::string savedText;
    const juce::String stateKey = Lv2StateKey::forPlugin (WAVOLO_LV2_URI);
};

struct StateTextCase
{
    const char* name;
    juce::String text;
    bool succeeds; ///< whether restore reports success
    bool restores; ///< whether the plug-in takes the saved values
};

void PrintTo (const StateTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class GuardedLv2Descriptor : public ::testing::TestWithParam<StateTextCase>
{
};

/** The text of a state blob in which EQGainHigh is -9 dB. */
juce::String savedSession()
{
    juce::MemoryBlock blob;
    const auto xml = juce::parseXML (R"(<Parameters PresetName="Default" HasPresetBeenModified="1"><PARAM id="EQGainHigh" value="-9"/></Parameters>)");
    juce::MemoryOutputStream out (blob, false);
    out.writeInt (0x21324356);
    const auto text = xml->toString (juce::XmlElement::TextFormat().singleLine());
    out.writeInt (static_cast<int> (text.getNumBytesAsUTF8()));
    out << text;
    out.writeByte (0);
    out.flush();
    return blob.toBase64Encoding();
}

const auto session = savedSession();
const auto sessionData = session.fromFirstOccurrenceOf (".", false, false);
} // namespace

// Restore returns to the host whatever the text; the plug-in takes a state only from text that
// holds one, and otherwise keeps what it had (a new instance: its defaults).
TEST_P (GuardedLv2Descriptor, RestoreSurvivesAnyStateText)
{
    Lv2Host host;
    ASSERT_NE (host.instance, nullptr) << WAVOLO_LV2_BINARY;
    ASSERT_NE (host.state, nullptr);

    const auto status = host.restore (GetParam().text);
    EXPECT_EQ (status == LV2_STATE_SUCCESS, GetParam().succeeds);

    const auto saved = host.save();
    ASSERT_TRUE (saved.has_value()) << "the plug-in still saves a state it reads";
    EXPECT_NEAR (saved->values.at ("EQGainHigh"), GetParam().restores ? -9.0 : 0.0, 0.1) << "the host normalises values in steps of 0.001";
}

INSTANTIATE_TEST_SUITE_P (
    SessionTexts, GuardedLv2Descriptor,
    ::testing::Values (
        StateTextCase{"Saved", session, true, true},
        StateTextCase{"NegativeSize", "-8." + sessionData, false, false},
        StateTextCase{"SizeOfTwoGigabytes", "2147483647." + sessionData, false, false},
        StateTextCase{"SizeLargerThanTheData", juce::String (session.upToFirstOccurrenceOf (".", false, false).getIntValue() + 100) + "." + sessionData, false, false},
        StateTextCase{"Empty", "", false, false},
        StateTextCase{"NotAState", juce::MemoryBlock ("not a state", 11).toBase64Encoding(), true, false}),
    [] (const auto& info)
    { return std::string (info.param.name); });

// The guard checks the state text under the key that JUCE's wrapper saves it under; under any other
// key it would check nothing and let damaged text through to JUCE's decoder.
TEST (GuardedLv2DescriptorStateKey, IsTheKeyJuceSavesTheStateUnder)
{
    Lv2Host host;
    ASSERT_NE (host.instance, nullptr) << WAVOLO_LV2_BINARY;
    ASSERT_NE (host.state, nullptr);

    ASSERT_TRUE (host.save().has_value());
    EXPECT_EQ (host.savedKeys, std::vector<std::string>{Lv2StateKey::forPlugin (WAVOLO_LV2_URI).toStdString()});
    EXPECT_EQ (host.savedType, LV2_ATOM__String);
}
