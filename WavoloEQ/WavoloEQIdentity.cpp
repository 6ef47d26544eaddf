/*
 * Returns the single product identity, built once and shared afterwards.
 */
#include "JUCEui/Files/ProductIdentity.h"

const ProductIdentity& getProductIdentity()
{
    static const ProductIdentity identity{"KELMOR", "KELMOR Wavolo EQ"};
    return identity;
}
