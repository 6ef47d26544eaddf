#pragma once

#include <juce_core/juce_core.h>

/** The rules for the names the interface shows, matches, sorts and searches (presets, folders,
    categories), the same in every process whatever its locale: juce::String's own case functions
    follow the C library's locale, which a host may set (under tr_TR, "i" capitalises to "İ" and "I"
    lower-cases to "ı"). Built on Unicode data of its own (TextRulesTables), so no library of the
    system decides. Any thread; these allocate, so not the audio thread. */
namespace TextRules
{
/** `text` in Unicode's normalisation form C, so that a name typed or stored decomposed ("e" and a
    combining acute) and the same name composed ("é") are one text, and look-alikes the standard
    folds together (the ohm sign U+2126 and capital omega U+03A9) are one code point. */
juce::String normalised (const juce::String& text);

/** `text` normalised and in capitals by Unicode's simple upper-case mapping: "Grüße" gives "GRÜßE"
    (ß has no single capital and stays), "ılık" gives "ILIK", "ǆ" gives "Ǆ". */
juce::String toUpperCase (const juce::String& text);

/** `text` normalised and in small letters by Unicode's simple lower-case mapping: "RADIO" gives
    "radio" in every locale. */
juce::String toLowerCase (const juce::String& text);

/** The form in which names are compared and searched: the capitals of toUpperCase, case-folded
    (Unicode's full folding, so "ß" and "SS" are both "ss") and normalised. Two names are the same
    name exactly when their folded forms are equal, which is when they look the same in capitals
    apart from ß: "Café" and "CAFÉ" (composed or not), "ǆ", "ǅ" and "Ǆ", "ılık", "ILIK" and
    "ilik". "İ" stays apart from "I", as its capital differs. */
juce::String folded (const juce::String& text);

/** Whether `a` and `b` are the same name (their folded forms are equal). */
bool sameName (const juce::String& a, const juce::String& b);

/** Whether `text` holds `search` ignoring case and normalisation (on their folded forms); an
    empty search is found in every text. */
bool containsIgnoringCase (const juce::String& text, const juce::String& search);
} // namespace TextRules
