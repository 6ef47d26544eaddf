#pragma once

#include <string>

/** The X server's resource database as text ("Xft.dpi:\t192" and the like, as `xrdb -query`
    prints it), read through a connection of its own; empty without an X display or resources. */
std::string readXResources();
