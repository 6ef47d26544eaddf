#include "JUCEui/Files/ProductIdentity.h"

// A product of the maker that exists only in the shared library's tests: the folders and the
// settings file the tests look for are named after it.
const ProductIdentity& getProductIdentity()
{
    static const ProductIdentity identity{"KELMOR", "Test Effect"};
    return identity;
}
