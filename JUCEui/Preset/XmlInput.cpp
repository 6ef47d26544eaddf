#include "JUCEui/Preset/XmlInput.h"

#include "JUCEui/Input/BoundedFile.h"

#include <cstring>

namespace
{
const juce::String notADocument ("is not an XML document this program reads");

/** Walks a document as JUCE's parser reads it, refusing whatever check() refuses. */
class XmlScanner
{
public:
    explicit XmlScanner (const juce::String& text)
        : p (text.getCharPointer())
    {
    }

    juce::String scan()
    {
        if (! skipProlog())
            return notADocument;

        for (int depth = 0;;)
        {
            // p is at the '<' of an element's start tag.
            ++p;

            if (! skipName())
                return notADocument;

            const auto tag = readRestOfStartTag();

            if (tag == Tag::broken)
                return notADocument;

            // An empty element is a level of its own, though it closes at once.
            if (depth + 1 > InputLimits::nestingDepth)
                return "nests its elements deeper than " + juce::String (InputLimits::nestingDepth) + " levels";

            if (tag == Tag::opened)
                ++depth;

            // Content up to the next start tag; the parser reads nothing after the root's end.
            while (depth > 0 && ! atStartTag())
            {
                if (*p == 0 || ! skipContentItem (depth))
                    return notADocument;
            }

            if (depth == 0)
                return {};
        }
    }

private:
    enum class Tag
    {
        opened,
        empty,
        broken
    };

    bool startsWith (const char* prefix) const
    {
        return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (prefix), static_cast<int> (std::strlen (prefix))) == 0;
    }

    /** Skips a section from its opener at p to the end of its terminator, which the parser
        looks for after the opener only: "<!-->" opens a comment, it does not close one. */
    bool skipSection (const char* opener, const char* terminator)
    {
        p += static_cast<int> (std::strlen (opener));
        return skipPast (terminator);
    }

    bool skipPast (const char* terminator)
    {
        const auto at = p.indexOf (juce::CharPointer_ASCII (terminator));

        if (at < 0)
            return false;

        p += at + static_cast<int> (std::strlen (terminator));
        return true;
    }

    static bool isNameCharacter (juce::juce_wchar c)
    {
        return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.'; // locale-ok: the parser decides names with this same call, in the same process
    }

    bool skipName()
    {
        if (! isNameCharacter (*p))
            return false;

        while (isNameCharacter (*p))
            ++p;

        return true;
    }

    /** Skips an entity reference at '&': a name or character number and ';'. The parser takes
        everything up to the next ';' as the reference, so anything else there is refused. */
    bool skipEntity()
    {
        ++p;
        auto length = 0;

        // ASCII only, as in the "C" locale: no entity the parser knows has other characters.
        while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || *p == '#')
        {
            ++p;

            if (++length > 32)
                return false;
        }

        return length > 0 && p.getAndAdvance() == ';';
    }

    bool skipProlog()
    {
        for (auto sawDocumentType = false;;)
        {
            p = p.findEndOfWhitespace();

            if (startsWith ("<!--"))
            {
                if (! skipSection ("<!--", "-->"))
                    return false;
            }
            else if (startsWith ("<?"))
            {
                if (! skipSection ("<?", "?>"))
                    return false;
            }
            else if (startsWith ("<!DOCTYPE") && ! sawDocumentType)
            {
                // The parser ends the document type at the '>' that balances its '<'s; without
                // '<' and without an internal subset that is the first '>'.
                sawDocumentType = true;
                p += 9;

                for (auto c = p.getAndAdvance(); c != '>'; c = p.getAndAdvance())
                    if (c == 0 || c == '<' || c == '[')
                        return false;
            }
            else
            {
                return atStartTag();
            }
        }
    }

    bool atStartTag() const { return *p == '<' && isNameCharacter (p[1]); }

    /** The attributes and end of a start tag, after its name. */
    Tag readRestOfStartTag()
    {
        for (;;)
        {
            p = p.findEndOfWhitespace();

            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                return Tag::empty;
            }

            if (*p == '>')
            {
                ++p;
                return Tag::opened;
            }

            if (! skipName())
                return Tag::broken;

            p = p.findEndOfWhitespace();

            if (*p != '=')
                return Tag::broken;

            p = (p + 1).findEndOfWhitespace();
            const auto quote = *p;

            if (quote != '"' && quote != '\'')
                return Tag::broken;

            for (++p;;)
            {
                const auto c = *p;

                if (c == quote)
                    break;

                if (c == 0 || (c == '&' && ! skipEntity()))
                    return Tag::broken;

                if (c != '&')
                    ++p;
            }

            ++p;
        }
    }

    /** Skips one piece of content that is not a start tag: text, a reference, a comment, a CDATA
        section or an end tag (which closes one level). */
    bool skipContentItem (int& depth)
    {
        if (*p == '&')
            return skipEntity();

        if (*p != '<')
        {
            ++p;
            return true;
        }

        if (startsWith ("<!--"))
            return skipSection ("<!--", "-->");

        if (startsWith ("<![CDATA["))
            return skipSection ("<![CDATA[", "]]>");

        if (p[1] == '/')
        {
            --depth;
            return skipPast (">");
        }

        return false; // a processing instruction, a declaration or a stray '<'
    }

    juce::String::CharPointerType p;
};
} // namespace

juce::String XmlInput::check (const juce::String& text)
{
    return XmlScanner (text).scan();
}

juce::String XmlInput::checked (const juce::String& text)
{
    return check (text).isEmpty() ? text : juce::String();
}

XmlInput::FileText XmlInput::readFile (const juce::File& file, juce::int64 maximumBytes)
{
    const auto contents = BoundedFile::read (file, maximumBytes);

    if (! contents.ok())
        return {{}, contents.error};

    auto text = contents.asText();

    if (auto error = check (text); error.isNotEmpty())
        return {{}, error};

    return {text, {}};
}

juce::String XmlInput::fromFile (const juce::File& file)
{
    return readFile (file).text;
}

bool XmlInput::isReadableDocument (const juce::File& file)
{
    const auto input = readFile (file);
    return input.ok() && juce::XmlDocument (input.text).getDocumentElement() != nullptr;
}
