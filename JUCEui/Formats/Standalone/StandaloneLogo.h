#pragma once

/** The product's logo as SVG text, which the Standalone application shows in its window's title
    bar and as the window's icon; null for none. Defined by the product, as JUCE's plug-in client
    has the product define createPluginFilter(). Message thread. */
const char* getStandaloneLogoSvg();
