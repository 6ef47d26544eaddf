# Compiles the JUCE modules once, in one static target, for every binary: tests, tools, benchmarks and
# the plug-in formats (whose wrapper targets add only the plug-in client sources on top of it).
# Debian's JUCE uses the system's codec libraries, so they are linked here.
find_package(PkgConfig REQUIRED)
pkg_check_modules(JUCE_SYSTEM_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg flac vorbis vorbisfile vorbisenc ogg zlib)

# JUCE configuration shared by every target that compiles JUCE sources, so that all of them see the
# same class layouts. VST3 and LV2 hosting are on so that the host-level tests can load the built
# plug-ins with JUCE's own hosting code; JUCE's VST3 client is written to share that code.
# The VST3 client replaces no VST2 plug-in (there is no VST2 SDK). JUCE_STANDALONE_APPLICATION is
# left to each binary: only the plug-in client reads it.
set(WAVOLO_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_INCLUDE_FLAC_CODE=0
    JUCE_INCLUDE_OGGVORBIS_CODE=0
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1
    JUCE_VST3_CAN_REPLACE_VST2=0)

# A build may link another build's archive of the modules instead of compiling them again
# (-DWAVOLO_JUCE_MODULES_ARCHIVE=<that build>/libJuceModules.a): both sanitizer builds of
# scripts/test.sh link the first build's, since the sanitizers apply to the project's own targets
# only. The compiled library is then a twin, never built, that only lends the imported archive its
# usage requirements.
set(WAVOLO_JUCE_MODULES_ARCHIVE "" CACHE FILEPATH "Another build's libJuceModules.a, linked instead of compiling the JUCE modules")
if(WAVOLO_JUCE_MODULES_ARCHIVE)
    set(juce_modules JuceModulesTwin)
    add_library(${juce_modules} STATIC EXCLUDE_FROM_ALL)
else()
    set(juce_modules JuceModules)
    add_library(${juce_modules} STATIC)
endif()
set(juce_modules_linked juce::juce_audio_utils juce::juce_audio_processors juce::juce_audio_formats juce::juce_gui_extra)
target_link_libraries(${juce_modules}
    PRIVATE
        ${juce_modules_linked}
    PUBLIC
        juce::juce_recommended_config_flags
        PkgConfig::JUCE_SYSTEM_LIBS)
target_compile_definitions(${juce_modules}
    PUBLIC ${WAVOLO_JUCE_DEFINITIONS}
    INTERFACE $<TARGET_PROPERTY:${juce_modules},COMPILE_DEFINITIONS>)
target_include_directories(${juce_modules} SYSTEM INTERFACE $<TARGET_PROPERTY:${juce_modules},INCLUDE_DIRECTORIES>)

if(WAVOLO_JUCE_MODULES_ARCHIVE)
    if(NOT EXISTS "${WAVOLO_JUCE_MODULES_ARCHIVE}")
        message(FATAL_ERROR "WAVOLO_JUCE_MODULES_ARCHIVE: ${WAVOLO_JUCE_MODULES_ARCHIVE} does not exist (build its JuceModules first)")
    endif()
    # As the compiled library's consumers link it: the modules' own link dependencies without their
    # sources, then the flags and system libraries it passes on.
    list(TRANSFORM juce_modules_linked REPLACE "^(.+)$" "$<LINK_ONLY:\\1>")
    add_library(JuceModules STATIC IMPORTED)
    set_target_properties(JuceModules PROPERTIES
        IMPORTED_LOCATION "${WAVOLO_JUCE_MODULES_ARCHIVE}"
        INTERFACE_COMPILE_DEFINITIONS "$<TARGET_PROPERTY:JuceModulesTwin,INTERFACE_COMPILE_DEFINITIONS>"
        INTERFACE_INCLUDE_DIRECTORIES "$<TARGET_PROPERTY:JuceModulesTwin,INTERFACE_INCLUDE_DIRECTORIES>"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "$<TARGET_PROPERTY:JuceModulesTwin,INTERFACE_INCLUDE_DIRECTORIES>"
        INTERFACE_LINK_LIBRARIES "${juce_modules_linked};juce::juce_recommended_config_flags;PkgConfig::JUCE_SYSTEM_LIBS")
endif()
