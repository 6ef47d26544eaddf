#!/usr/bin/env bash
# bash scripts/check-locale.sh [FILE...]
# Fails, naming file, line and rule, where the project's own sources (AudioStuff, JUCEui, WavoloEQ,
# tools) format, read, compare or map the letter case of text through the C or C++ locale. A
# plug-in runs under its host's locale (GTK hosts set it from the user's environment), so such a
# call writes "1176,46" into a preset under de_DE or capitalises "radio" to "RADİO" under tr_TR.
#
# Flagged (comments and the text of string literals are never read as code):
#  - printf-family formatting of floating-point numbers (%f %e %g %a, or the ' flag), or with a
#    format that is not a string literal; juce::String::formatted (it calls vswprintf);
#  - strtod and the other strto*/wcsto*, ato*, sto*, scanf-family readers, std::to_string;
#  - string and file streams, number manipulators (setprecision, fixed...), std::cin;
#  - the <cctype>/<cwctype> classes and case maps (toupper, towlower, isdigit, iswspace...) and
#    juce::CharacterFunctions' case maps and classes, which call them; collation and multibyte
#    conversion (strcoll, strcasecmp, mbstowcs...), setlocale, std::locale other than
#    std::locale::classic(), facets;
#  - JUCE's String and StringArray calls that map case through the C library (toUpperCase,
#    toLowerCase, equalsIgnoreCase, compareIgnoreCase, containsIgnoreCase, indexOfIgnoreCase...).
# Numbers go through AudioStuff/Common/NumberText (std::to_chars / std::from_chars). JUCE 7.0.5's
# juce::String (double), getDoubleValue, getIntValue, juce::var and XmlElement number attributes
# and JSON are locale-independent (a classic-locale stream, strtod_l in the "C" locale, own
# parsers) and are not flagged; explicit-locale functions (towupper_l with a locale of their own)
# are not flagged either.
#
# Allowing a justified exception: end the line where the call starts with a comment
#     // locale-ok: <why this call does not depend on the locale, or must>
# The reason is required; a bare marker is itself a finding.
set -euo pipefail
cd "$(dirname "$0")/.."

# Files given as arguments are checked instead of the project's sources.
if [ "$#" -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- AudioStuff JUCEui WavoloEQ tools | grep -E '\.(cpp|h|hpp|cc|inl)$' | sort)
fi

python3 - "${files[@]}" <<'PYTHON'
import re
import sys

def blank (text):
    """Code with comments blanked and string and character literals emptied (quotes kept), the same
    length and lines as the input; and the literals, as (start, end, contents) in code order."""
    out = list (text)
    literals = []
    i, n = 0, len (text)

    def clear (a, b):
        for k in range (a, b):
            if out[k] != '\n':
                out[k] = ' '

    while i < n:
        c = text[i]
        if text.startswith ('//', i):
            end = text.find ('\n', i)
            end = n if end < 0 else end
            clear (i, end)
            i = end
        elif text.startswith ('/*', i):
            end = text.find ('*/', i + 2)
            end = n if end < 0 else end + 2
            clear (i, end)
            i = end
        elif c == 'R' and text.startswith ('"', i + 1) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_') or text[i - 1] in 'uUL8'):
            m = re.match (r'R"([^()\\\s]{0,16})\(', text[i:])
            if not m:
                i += 1
                continue
            close = ')' + m.group (1) + '"'
            start = i + m.end()
            end = text.find (close, start)
            end = n if end < 0 else end
            literals.append ((i, end + len (close), text[start:end]))
            clear (i + 1, end + len (close) - 1)
            i = end + len (close)
        elif c in '"\'':
            # A quote between digits is a digit separator (1'000), not a character literal.
            if c == '\'' and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            if c == '"':
                literals.append ((i, j + 1, text[i + 1:j]))
            clear (i + 1, j)
            i = j + 1
        else:
            i += 1
    return ''.join (out), literals

def call_arguments (code, open_paren):
    """The end of the parenthesised argument list that starts at code[open_paren]."""
    depth = 0
    for k in range (open_paren, len (code)):
        if code[k] == '(':
            depth += 1
        elif code[k] == ')':
            depth -= 1
            if depth == 0:
                return k
    return len (code)

floating_conversion = re.compile (r"%[-+ #0']*(\*|\d+)?(\.(\*|\d+)?)?(hh|h|ll|l|L|q|j|z|t)?[aAeEfFgG]|%[-+ #0]*'")

def printf_problem (code, literals, match):
    end = call_arguments (code, match.end() - 1)
    formats = [contents for start, stop, contents in literals if match.end() <= start and stop <= end]
    if not formats:
        return 'printf-family call whose format is not a string literal (write numbers with NumberText)'
    if floating_conversion.search (''.join (formats)):
        return 'printf-family formatting of a floating-point number (write it with NumberText)'
    return None

word = r'(?<![\w:.>])(?:std::|::)?'
rules = [
    (re.compile (word + r'(?:v?(?:s|sn|f|d|as)?w?printf)\s*\('), printf_problem),
    (re.compile (r'\bString\s*::\s*formatted(?:Raw)?\s*\('), 'juce::String::formatted formats through vswprintf and the C locale'),
    (re.compile (word + r'(?:strto(?:d|f|ld|l|ll|ul|ull|imax|umax)|wcsto\w+|ato(?:f|i|l|ll)|sto(?:f|d|ld|i|l|ll|ul|ull)|v?(?:s|f|sw|fw|w)?scanf)\s*\('),
     'reads a number through the C or C++ locale (use NumberText or std::from_chars)'),
    (re.compile (word + r'to_w?string\s*\('), 'std::to_string formats floating-point numbers through the C locale (use NumberText)'),
    (re.compile (r'\bstd::(?:basic_)?w?(?:i|o)?(?:stringstream|fstream)\b'), 'a stream formats and reads numbers through its locale (use NumberText)'),
    (re.compile (r'\bstd::(?:setprecision|fixed|scientific|hexfloat|defaultfloat|showpoint|put_money|get_money|put_time|get_time|w?cin)\b|\.\s*precision\s*\(|\bios(?:_base)?::(?:fixed|scientific|floatfield|showpoint)\b'),
     'number formatting or reading through a stream and its locale (use NumberText)'),
    (re.compile (word + r'(?:to(?:upper|lower)|tow(?:upper|lower|ctrans)|wctrans|wctype|isw?(?:upper|lower|alpha|digit|alnum|space|punct|xdigit|print|graph|cntrl|blank)|iswctype)\s*\('),
     'the C library classifies and maps letters by the process locale'),
    (re.compile (r'\bCharacterFunctions\s*::\s*(?:to(?:Upper|Lower)Case|is(?:Upper|Lower)Case|isWhitespace|isDigit|isLetter|isLetterOrDigit|isPrintable|compareIgnoreCase\w*|indexOfIgnoreCase)\s*\('),
     'juce::CharacterFunctions maps and classifies letters through the C library and the process locale'),
    (re.compile (word + r'(?:strcoll|strxfrm|wcscoll|wcsxfrm|str(?:n)?casecmp|wcs(?:n)?casecmp|mbstowcs|wcstombs|mbr?towc|wcr?tomb|mbr?len|localeconv|nl_langinfo|strftime|wcsftime|strfmon|setlocale)\s*\('),
     'collates, converts or formats text through the process locale'),
    (re.compile (r'\bstd::locale\b(?!\s*::\s*classic\s*\(\s*\))|\bstd::(?:use_facet|has_facet|num_get|num_put|numpunct|moneypunct|money_get|money_put|time_get|time_put|collate|ctype|codecvt)\b'),
     'a C++ locale other than std::locale::classic()'),
    (re.compile (r'(?:\.|->)\s*(?:to(?:Upper|Lower)Case|equalsIgnoreCase|compareIgnoreCase|containsIgnoreCase|(?:last)?[iI]ndexOfIgnoreCase|startsWithIgnoreCase|endsWithIgnoreCase|(?:contains|indexOf)WholeWordIgnoreCase|compareNatural|sortNatural)\s*\('),
     'JUCE maps letter case through the C library and the process locale'),
]

allow = re.compile (r'//\s*locale-ok:(.*)$')
findings = 0

for path in sys.argv[1:]:
    with open (path, encoding = 'utf-8', errors = 'replace') as source:
        text = source.read()
    code, literals = blank (text)
    lines = text.split ('\n')
    line_starts = [0]
    for line in lines:
        line_starts.append (line_starts[-1] + len (line) + 1)

    def line_of (position):
        low, high = 0, len (line_starts) - 1
        while low + 1 < high:
            middle = (low + high) // 2
            if line_starts[middle] <= position:
                low = middle
            else:
                high = middle
        return low

    for index, line in enumerate (lines):
        marker = allow.search (line)
        if marker and not marker.group (1).strip():
            print (f'{path}:{index + 1}: locale-ok without a reason', file = sys.stderr)
            findings += 1

    reported = set()
    for pattern, problem in rules:
        for match in pattern.finditer (code):
            message = problem (code, literals, match) if callable (problem) else problem
            if message is None:
                continue
            index = line_of (match.start())
            marker = allow.search (lines[index])
            if (marker and marker.group (1).strip()) or (index, message) in reported:
                continue
            reported.add ((index, message))
            print (f'{path}:{index + 1}: {message}: {lines[index].strip()}', file = sys.stderr)
            findings += 1

if findings:
    print (f'check-locale: {findings} locale-dependent call(s); see scripts/check-locale.sh for the rules and how to allow a justified exception', file = sys.stderr)
sys.exit (1 if findings else 0)
PYTHON
