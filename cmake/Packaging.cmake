# Installation (`cmake --install <build> --prefix /usr --strip` for the whole system) and the
# Debian package that scripts/package.sh makes from it with CPack's DEB generator:
#  - the LV2 and VST3 bundles where Debian's hosts search (/usr/lib/lv2, /usr/lib/vst3);
#  - the Standalone as kelmor-wavolo-eq and wavolo-render, with their manual pages (wavolo-render's
#    written by the program from its own option table), wavolo-render's bash completion, a desktop
#    entry, icons and AppStream metadata;
#  - the copyright (machine-readable) and changelog in share/doc.
# The package's dependencies are what dpkg-shlibdeps finds in its binaries, plus the libraries that
# JUCE opens at run time, which no binary names (WAVOLO_RUNTIME_DEPENDS below).
include(GNUInstallDirs)

set(WAVOLO_PACKAGE_NAME kelmor-wavolo-eq)
set(packaging_source "${PROJECT_SOURCE_DIR}/packaging")
set(packaging_build "${PROJECT_BINARY_DIR}/packaging")
set(plugin_artefacts "${PROJECT_BINARY_DIR}/WavoloEQ/WavoloEQPlugin_artefacts/$<CONFIG>")
set(doc_folder "${CMAKE_INSTALL_DATADIR}/doc/${WAVOLO_PACKAGE_NAME}")

# The changelog names the package's version and its maintainer; the version must be the project's.
file(STRINGS "${packaging_source}/changelog" changelog_head LIMIT_COUNT 1)
file(STRINGS "${packaging_source}/changelog" changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^${WAVOLO_PACKAGE_NAME} \\(([^)]*)\\).*" "\\1" changelog_version "${changelog_head}")
string(REGEX REPLACE "^ -- (.*>)  .*" "\\1" WAVOLO_PACKAGE_MAINTAINER "${changelog_trailer}")
if(NOT changelog_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog's latest entry is version ${changelog_version}, the project is ${PROJECT_VERSION}: add an entry")
endif()

# Libraries that JUCE opens with dlopen, so dpkg-shlibdeps cannot see them. The X libraries are
# needed by every editor window; JACK and curl by one feature each (the JACK device type, preset
# pack downloads), which JUCE leaves out quietly when the library is missing; the fonts are the
# editor's fallback for characters its own typeface lacks; xdg-open opens the maker's web page.
set(WAVOLO_RUNTIME_DEPENDS "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1")
set(WAVOLO_RUNTIME_RECOMMENDS "libjack-jackd2-0 | libjack0, libcurl4, fonts-dejavu-core, fonts-droid-fallback, xdg-utils")

#==================================================================================================
# Files made at build time (target WavoloPackageFiles, part of `all`).

# The manual page comes from wavolo-render itself, from the table that also prints --help.
find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(render_manual "${packaging_build}/wavolo-render.1.gz")
add_custom_command(OUTPUT "${render_manual}"
    COMMAND sh -c "\"$1\" --help-man | \"$2\" -9n > \"$3\"" sh $<TARGET_FILE:wavolo-render> "${GZIP_PROGRAM}" "${render_manual}"
    DEPENDS wavolo-render
    COMMENT "Writing wavolo-render's manual page"
    VERBATIM)

# Manual pages and the changelog are compressed as Debian keeps them (-n: no name or time stamp).
set(manual_pages "${render_manual}" "${packaging_build}/kelmor-wavolo-eq.1.gz")
set(compressed_files "${render_manual}")
foreach(source kelmor-wavolo-eq.1 changelog)
    set(compressed "${packaging_build}/${source}.gz")
    add_custom_command(OUTPUT "${compressed}"
        COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" sh "${GZIP_PROGRAM}" "${packaging_source}/${source}" "${compressed}"
        DEPENDS "${packaging_source}/${source}"
        VERBATIM)
    list(APPEND compressed_files "${compressed}")
endforeach()

# The icon at the sizes desktops ask for, drawn from the one SVG.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_files)
foreach(size IN LISTS icon_sizes)
    set(icon "${packaging_build}/icons/${size}x${size}/${WAVOLO_PACKAGE_NAME}.png")
    add_custom_command(OUTPUT "${icon}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${packaging_build}/icons/${size}x${size}"
        COMMAND "${RSVG_CONVERT}" --width ${size} --height ${size} --output "${icon}" "${packaging_source}/${WAVOLO_PACKAGE_NAME}.svg"
        DEPENDS "${packaging_source}/${WAVOLO_PACKAGE_NAME}.svg"
        VERBATIM)
    list(APPEND icon_files "${icon}")
endforeach()
add_custom_target(WavoloPackageFiles ALL DEPENDS ${compressed_files} ${icon_files})

# The copyright file carries the fonts' licence text from the file that comes with the fonts,
# each line indented and empty lines written as " .", as the copyright format wants.
file(READ "${PROJECT_SOURCE_DIR}/JUCEui/Binaries/OFL.txt" ofl_text)
string(REGEX REPLACE "\n+$" "" ofl_text "${ofl_text}")
string(REGEX REPLACE "\n\n" "\n.\n" ofl_text "${ofl_text}")
string(REGEX REPLACE "\n\n" "\n.\n" ofl_text "${ofl_text}")
string(REGEX REPLACE "\n" "\n " OFL_TEXT " ${ofl_text}")
configure_file("${packaging_source}/copyright.in" "${packaging_build}/copyright" @ONLY)

#==================================================================================================
# Install rules. Files get rw-r--r-- and folders rwxr-xr-x whatever the build left (plug-in binaries
# are loaded, not run); programs rwxr-xr-x. The bundles go to lib/lv2 and lib/vst3 whatever the
# library folder (not the multiarch one), as the hosts' search paths name them.

install(DIRECTORY "${plugin_artefacts}/LV2/KelmorWavoloEQ.lv2" DESTINATION lib/lv2)
install(DIRECTORY "${plugin_artefacts}/VST3/KelmorWavoloEQ.vst3" DESTINATION lib/vst3)
install(PROGRAMS "${plugin_artefacts}/Standalone/KelmorWavoloEQ" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME "${WAVOLO_PACKAGE_NAME}")
install(PROGRAMS "$<TARGET_FILE:wavolo-render>" DESTINATION "${CMAKE_INSTALL_BINDIR}")

install(FILES ${manual_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${packaging_source}/wavolo-render.bash-completion" DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME wavolo-render)
install(FILES "${packaging_source}/audio.kelmor.WavoloEQ.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packaging_source}/audio.kelmor.WavoloEQ.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${packaging_source}/${WAVOLO_PACKAGE_NAME}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
foreach(size IN LISTS icon_sizes)
    install(FILES "${packaging_build}/icons/${size}x${size}/${WAVOLO_PACKAGE_NAME}.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${packaging_build}/copyright" "${packaging_build}/changelog.gz" DESTINATION "${doc_folder}")

# Stripped as Debian's dh_strip does: the plug-ins as shared objects, the programs as executables.
install(CODE "set(wavolo_strip \"${CMAKE_STRIP}\")")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
        file(GLOB_RECURSE plugins "${root}/lib/lv2/KelmorWavoloEQ.lv2/*.so" "${root}/lib/vst3/KelmorWavoloEQ.vst3/*.so")
        foreach(plugin IN LISTS plugins)
            execute_process(COMMAND "${wavolo_strip}" --remove-section=.comment --remove-section=.note --strip-unneeded "${plugin}" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
        foreach(program bin/kelmor-wavolo-eq bin/wavolo-render)
            execute_process(COMMAND "${wavolo_strip}" --remove-section=.comment --remove-section=.note "${root}/${program}" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]])

#==================================================================================================
# The Debian package. CPack's DEB generator packs what the install rules put in place, with the
# build tree's own release binaries, so the package needs no second build of the plug-in.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${WAVOLO_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${WAVOLO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-band equaliser animated by two LFOs (LV2, VST3, standalone)")
# The summary is the synopsis line; CPack puts it before this extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KELMOR Wavolo EQ is a three-band equaliser whose two crossover frequencies
and three band gains are animated by two LFOs, free-running or locked to the
host's tempo, with per-band mute, per-band routing to three output buses,
presets and undo.
.
This package holds the LV2 and VST3 plug-ins, the standalone application for
JACK and ALSA, and wavolo-render, which renders audio files through the
equaliser from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kelmor.audio")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${WAVOLO_RUNTIME_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${WAVOLO_RUNTIME_RECOMMENDS}")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "jackd2, ardour | qtractor | carla")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The package script builds what is installed; the install step does not build `all` first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
