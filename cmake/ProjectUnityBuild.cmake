# The project's JUCE-based libraries and the test programs compile in batches of sources (CMake's
# unity build): a batch parses JUCE's and GoogleTest's headers once instead of once per source, and
# that parsing is most of such a source's compile time. scripts/check-tidy.sh still checks each
# source on its own, with its batch's compile command. -DWAVOLO_UNITY_BUILD=OFF compiles one object
# per source, which rebuilds less after an edit of one source. The sources of a batch share one
# translation unit, so the file-local names (anonymous namespaces) of a library's or a test
# program's sources must differ from each other.
option(WAVOLO_UNITY_BUILD "Compile the JUCE-based libraries and the tests in batches of sources" ON)

function(wavolo_unity_build target)
    if(WAVOLO_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        # gcc takes every source of a batch but the first for a header, and warns when a class there
        # derives from or holds a file-local type, as a test fixture in an anonymous namespace does.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()
