#pragma once

#include <stdexcept>

/** A bad input to wavolo-render (command line, files, parameter values). The tool reports its
    one-line message, writes nothing and exits with status 2. */
class RenderError : public std::runtime_error
{
public:
    /** Creates the error with the message shown to the user. */
    explicit RenderError (const std::string& message)
        : std::runtime_error (message)
    {
    }
};
