# The viewer as an album carries it: build/album-viewer/ holds the program and all that it loads which a desktop
# computer cannot be assumed to have, found relative to the program. The album export copies the folder's contents.
#
#     电子相册.exe        the viewer, which finds its libraries in Viewer/lib
#     qt.conf            sends Qt to Viewer/ for its plugins and translations
#     Viewer/            lib/, plugins/, translations/, magick/ (ImageMagick's coders), icons/, fonts/

find_program(PATCHELF patchelf REQUIRED)
find_file(VIEWER_FONT NotoSerifCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto REQUIRED NO_DEFAULT_PATH)
file(GLOB MAGICK_CODERS LIST_DIRECTORIES true ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBS}/ImageMagick-6*/modules-Q16/coders)
if(NOT MAGICK_CODERS)
    message(FATAL_ERROR "ImageMagick's coders are missing")
endif()

set(ALBUM_VIEWER ${PROJECT_BINARY_DIR}/album-viewer)
add_custom_command(
    OUTPUT ${ALBUM_VIEWER}/电子相册.exe
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:Pimsel> -DFOLDER=${ALBUM_VIEWER} -DPATCHELF=${PATCHELF}
            -DQT_PLUGINS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}
            -DQT_TRANSLATIONS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} -DMAGICK_CODERS=${MAGICK_CODERS}
            -DFONT=${VIEWER_FONT} -DICONS=/usr/share/icons/breeze -P ${PROJECT_SOURCE_DIR}/cmake/bundle_viewer.cmake
    DEPENDS Pimsel ${PROJECT_SOURCE_DIR}/cmake/bundle_viewer.cmake
    COMMENT "Gathering the album's viewer in album-viewer/"
    VERBATIM)
add_custom_target(album_viewer ALL DEPENDS ${ALBUM_VIEWER}/电子相册.exe)

install(DIRECTORY ${ALBUM_VIEWER}/ DESTINATION lib/orvane/album-viewer USE_SOURCE_PERMISSIONS)
