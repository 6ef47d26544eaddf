#pragma once

#include <juce_core/juce_core.h>

/** Who makes the product and what it is called: the name hosts show, and the names of the
    product's folders and settings file. The library holds no product's name; the product defines
    getProductIdentity() once, as JUCE's plug-in client has the product define
    createPluginFilter(). Users' existing folders and settings are found by these names, so a
    product never changes them. */
struct ProductIdentity
{
    juce::String maker;       ///< "<maker>" folder that holds the product's folders
    juce::String productName; ///< the plug-in's name, its folders' and its settings file's name

    /** "<maker>/<product name>", the product's folder under a per-user or shared base folder. */
    juce::String getFolderPath() const { return maker + "/" + productName; }
};

/** The identity of the product this program is built for. Defined by the product. */
const ProductIdentity& getProductIdentity();
