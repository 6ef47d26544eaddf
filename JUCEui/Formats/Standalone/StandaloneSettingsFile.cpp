/*
 * Checks the Standalone's settings file before JUCE reads it. checkBeforeUse reads it through
 * XmlInput with an 8 MB limit, parses it, then tests the two entries JUCE decodes without care. A
 * file that fails as a whole is moved aside, and one with a damaged entry is copied aside and
 * rewritten without it. Every result is a Check whose usable flag decides whether the application
 * hands JUCE the file or opens with none. The application calls moveAside when JUCE throws on a
 * file the check passed.
 */
#include "JUCEui/Formats/Standalone/StandaloneSettingsFile.h"

#include "JUCEui/Files/ProductIdentity.h"
#include "JUCEui/Files/StorageLocations.h"
#include "JUCEui/Formats/StateText.h"
#include "JUCEui/Preset/XmlInput.h"
#include "JUCEui/Processors/StateBlob.h"

namespace
{
/** A state blob of 4 MB as text takes 5.4 MB; the rest is the audio setup. */
constexpr juce::int64 largestSettingsBytes = juce::int64{8} << 20;

/** JUCE's names in the properties file. */
constexpr const char* stateKey = "filterState";
constexpr const char* audioSetupKey = "audioSetup";

juce::File placeAside (const juce::File& file)
{
    // The numbered sibling is chosen afresh each time, so nothing kept aside earlier is written
    // over.
    return file.getSiblingFile (file.getFileName() + ".damaged").getNonexistentSibling();
}

/** Moves `file` aside; `failed` says what could not be done with it ("read", "used") and `why`. */
StandaloneSettingsFile::Check moveAsideAfterFailing (const juce::File& file, const juce::String& failed, const juce::String& why)
{
    const auto aside = placeAside (file);

    // The file stays in place, so usable is false: the application then opens with no file and
    // never saves over it.
    if (! file.moveFileTo (aside))
        return {false, "The settings file " + file.getFullPathName() + " cannot be " + failed + " (" + why + ") nor moved aside; it is left as it is and this session's settings are not saved."};

    return {true, "The settings file could not be " + failed + " (" + why + "); it was kept as " + aside.getFullPathName() + " and the plug-in starts with its defaults."};
}

/** The properties file's entry for `key`, or nullptr. */
juce::XmlElement* findValue (juce::XmlElement& properties, const char* key)
{
    return properties.getChildByAttribute ("name", key);
}

/** Whether a saved value holds text (not an XML element) that JUCE's readers of `key` cannot use
    safely. */
bool isDamaged (const juce::XmlElement& value, const char* key)
{
    // An entry without "val" holds its value as an XML child element, which is not decoded from
    // text and is not checked here.
    if (! value.hasAttribute ("val"))
        return false;

    const auto& text = value.getStringAttribute ("val");

    // JUCE skips an empty value.
    if (text.isEmpty())
        return false;

    // XmlInput::check returns an error text, so any non-empty result marks the audio setup
    // damaged.
    if (juce::String (key) == audioSetupKey)
        return XmlInput::check (text).isNotEmpty();

    // The text is first checked for size and alphabet, then StateBlob::read must accept the bytes
    // as a state.
    const auto blob = StateText::decode (text);
    return ! blob || ! StateBlob::read (blob->getData(), static_cast<int> (blob->getSize()));
}
} // namespace

StandaloneSettingsFile::Check StandaloneSettingsFile::moveAside (const juce::File& file, const juce::String& why)
{
    return moveAsideAfterFailing (file, "used", why);
}

juce::File StandaloneSettingsFile::getFile()
{
    return StorageLocations::getSettingsFolder().getChildFile (getProductIdentity().productName + ".settings");
}

StandaloneSettingsFile::Check StandaloneSettingsFile::checkBeforeUse (const juce::File& file)
{
    if (! file.exists())
        return {};

    const auto contents = XmlInput::readFile (file, largestSettingsBytes);
    auto properties = contents.ok() ? juce::parseXML (contents.text) : nullptr;

    // An unreadable, unparsable or non-PROPERTIES file cannot be repaired by entry, so the whole
    // file is moved aside.
    if (properties == nullptr || ! properties->hasTagName ("PROPERTIES"))
        return moveAsideAfterFailing (file, "read", contents.ok() ? juce::String ("not a settings file") : contents.error);

    bool damaged = false;

    for (const auto* key : {stateKey, audioSetupKey})
    {
        if (auto* value = findValue (*properties, key); value != nullptr && isDamaged (*value, key))
        {
            properties->removeChildElement (value, true);
            damaged = true;
        }
    }

    if (! damaged)
        return {};

    // The copy comes before the rewrite, so a failed write cannot lose the damaged original.
    const auto aside = placeAside (file);

    if (! file.copyFileTo (aside))
        return {false, "The saved state in " + file.getFullPathName() + " is damaged and cannot be kept aside; the file is left as it is, this session's settings are not saved and the plug-in starts with its defaults."};

    // A failed write leaves the damaged entries in the file, so JUCE must not read it.
    if (! properties->writeTo (file))
        return {false, "The saved state in the settings file is damaged; the file was kept as " + aside.getFullPathName() + ", cannot be rewritten, and the plug-in starts with its defaults."};

    return {true, "The saved state in the settings file was damaged; the file was kept as " + aside.getFullPathName() + " and the plug-in starts with its defaults."};
}
