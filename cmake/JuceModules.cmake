# Compiles the JUCE modules once, in one static target, for every non-plug-in binary (tests, tools,
# benchmarks) and for the JUCEui library's headers. Debian's JUCE uses the system's codec libraries,
# so they are linked here.
find_package(PkgConfig REQUIRED)
pkg_check_modules(JUCE_SYSTEM_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg flac vorbis vorbisfile vorbisenc ogg zlib)

# JUCE configuration shared by every target that compiles JUCE module sources, so that all of them
# see the same class layouts.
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
    JUCE_INCLUDE_OGGVORBIS_CODE=0)

add_library(JuceModules STATIC)
target_link_libraries(JuceModules
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        PkgConfig::JUCE_SYSTEM_LIBS)
target_compile_definitions(JuceModules
    PUBLIC ${WAVOLO_JUCE_DEFINITIONS} JUCE_STANDALONE_APPLICATION=0
    INTERFACE $<TARGET_PROPERTY:JuceModules,COMPILE_DEFINITIONS>)
target_include_directories(JuceModules SYSTEM INTERFACE $<TARGET_PROPERTY:JuceModules,INCLUDE_DIRECTORIES>)
