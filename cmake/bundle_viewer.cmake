# cmake -DPROGRAM=... -DFOLDER=... -DPATCHELF=... -DQT_PLUGINS=... -DQT_TRANSLATIONS=... -DMAGICK_CODERS=...
#       -DFONT=... -DICONS=... -P bundle_viewer.cmake
#
# Makes FOLDER the viewer as an album carries it (see album_viewer.cmake). Every library of the folder finds the others
# through an RPATH of $ORIGIN, which, unlike a RUNPATH, also serves the libraries that the computer's own libraries
# load, so no library of this computer is needed but those that every computer with an X display has.
cmake_minimum_required(VERSION 3.25)

# Left to the computer: the C and C++ runtime, X11's own libraries, zlib, expat and FreeType. The rest, xcb's extensions,
# xkbcommon, GL's dispatch, fontconfig, D-Bus and GLib among them, is carried: a minimal system with an X server lacks it.
set(COMPUTERS_OWN
    "^(ld-linux-x86-64|libc|libm|libdl|libpthread|librt|libresolv|libutil|libstdc\\+\\+|libgcc_s)\\.so"
    "^lib(X11|X11-xcb|Xext|Xau|Xdmcp|SM|ICE|xcb)\\.so"
    "^lib(z|expat|freetype)\\.so")

# The X display's platform, and the display of none, under which the album's tests run it too.
set(PLUGINS platforms/libqxcb.so platforms/libqoffscreen.so iconengines/libqsvgicon.so imageformats/libqsvg.so
            platforminputcontexts/libcomposeplatforminputcontextplugin.so
            platforminputcontexts/libibusplatforminputcontextplugin.so)
# The formats that the imaging library leaves to ImageMagick, and PNG, which icons hold.
set(CODERS bmp gif icon jp2 pcx png pnm psd tga wmf)
# The icons that the viewer and its dialogs show.
set(ICON_NAMES
    application-exit document-save-as go-next go-previous zoom-fit-best zoom-in zoom-original
    dialog-error dialog-information dialog-question dialog-warning
    document-new folder folder-new go-home go-up image-x-generic text-x-generic view-list-details view-list-icons)

set(VIEWER ${FOLDER}/Viewer)
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${VIEWER}/lib ${VIEWER}/magick/coders ${VIEWER}/magick/config ${VIEWER}/fonts
     ${VIEWER}/translations ${VIEWER}/icons/breeze)

function(set_rpath file rpath)
    execute_process(COMMAND ${PATCHELF} --force-rpath --set-rpath ${rpath} ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# A copy of the file that a path names, never the link itself: the media that carry albums keep no links.
function(copy_file from to)
    file(REAL_PATH ${from} real)
    file(COPY_FILE ${real} ${to})
endfunction()

set(program ${FOLDER}/电子相册.exe)
copy_file(${PROGRAM} ${program})
execute_process(COMMAND chmod 755 ${program} COMMAND_ERROR_IS_FATAL ANY)
set_rpath(${program} [[$ORIGIN/Viewer/lib]])

set(modules)
foreach(plugin IN LISTS PLUGINS)
    get_filename_component(type ${plugin} DIRECTORY)
    file(MAKE_DIRECTORY ${VIEWER}/plugins/${type})
    copy_file(${QT_PLUGINS}/${plugin} ${VIEWER}/plugins/${plugin})
    set_rpath(${VIEWER}/plugins/${plugin} [[$ORIGIN/../../lib]])
    list(APPEND modules ${QT_PLUGINS}/${plugin})
endforeach()

# ImageMagick finds a coder by its libtool file, which here sends it to the copy beside, not to the computer's own.
foreach(coder IN LISTS CODERS)
    copy_file(${MAGICK_CODERS}/${coder}.so ${VIEWER}/magick/coders/${coder}.so)
    set_rpath(${VIEWER}/magick/coders/${coder}.so [[$ORIGIN/../../lib]])
    file(WRITE ${VIEWER}/magick/coders/${coder}.la
         "dlname='${coder}.so'\nlibrary_names='${coder}.so'\nold_library=''\ndependency_libs=''\ninstalled=no\n"
         "shouldnotlink=yes\nlibdir=''\n")
    list(APPEND modules ${MAGICK_CODERS}/${coder}.so)
endforeach()
copy_file(/etc/ImageMagick-6/policy.xml ${VIEWER}/magick/config/policy.xml)

file(GET_RUNTIME_DEPENDENCIES
     EXECUTABLES ${PROGRAM}
     MODULES ${modules}
     RESOLVED_DEPENDENCIES_VAR libraries
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
if(unresolved)
    message(FATAL_ERROR "The viewer needs libraries that this computer lacks: ${unresolved}")
endif()
foreach(library IN LISTS libraries)
    get_filename_component(name ${library} NAME)
    set(own FALSE)
    foreach(pattern IN LISTS COMPUTERS_OWN)
        if(name MATCHES "${pattern}")
            set(own TRUE)
        endif()
    endforeach()
    if(NOT own)
        copy_file(${library} ${VIEWER}/lib/${name})
        set_rpath(${VIEWER}/lib/${name} [[$ORIGIN]])
    endif()
endforeach()

copy_file(${QT_TRANSLATIONS}/qtbase_zh_CN.qm ${VIEWER}/translations/qtbase_zh_CN.qm)
file(WRITE ${FOLDER}/qt.conf "[Paths]\nPrefix=Viewer\nLibraries=lib\nPlugins=plugins\nTranslations=translations\n")

get_filename_component(font ${FONT} NAME)
copy_file(${FONT} ${VIEWER}/fonts/${font})

copy_file(${ICONS}/index.theme ${VIEWER}/icons/breeze/index.theme)
foreach(name IN LISTS ICON_NAMES)
    file(GLOB_RECURSE icons RELATIVE ${ICONS} ${ICONS}/${name}.svg)
    if(NOT icons)
        message(FATAL_ERROR "The icon theme has no ${name}")
    endif()
    foreach(icon IN LISTS icons)
        get_filename_component(folder ${VIEWER}/icons/breeze/${icon} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        copy_file(${ICONS}/${icon} ${VIEWER}/icons/breeze/${icon})
    endforeach()
endforeach()
