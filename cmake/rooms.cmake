# One library for each folder ("room"), and the precompiled headers that the rooms share.

function(orvane_precompiled name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINK" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(precompiled_${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(precompiled_${name} PRIVATE ${ARG_LINK})
    target_precompile_headers(precompiled_${name} PRIVATE ${ARG_HEADERS})
endfunction()

# Only what most files need: every file pays for the inline functions of all that is precompiled.
set(CORE_HEADERS <QDateTime> <QDir> <QHash> <QMap> <QObject> <QPointer> <QSet> <QUuid> <QVariant>
                 <algorithm> <cmath> <functional> <memory> <optional> <ranges> <set> <span>)
set(WIDGET_HEADERS ${CORE_HEADERS} <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QLabel>
                   <QLineEdit> <QMainWindow> <QMenu> <QPushButton> <QRadioButton> <QSpinBox> <QSplitter> <QTabWidget>
                   <QTableView> <QToolButton> <QTreeWidget>)
orvane_precompiled(core HEADERS ${CORE_HEADERS} LINK Qt6::Core)
orvane_precompiled(widgets HEADERS ${WIDGET_HEADERS} LINK Qt6::Widgets)

# The sources of the current folder and those below it.
function(orvane_sources variable)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# orvane_room(NAME [WIDGETS] [PUBLIC library...] [PRIVATE library...])
# Makes the current folder the library orvane_NAME. Its main.cpp, if it has one, is left for orvane_program.
function(orvane_room name)
    cmake_parse_arguments(ARG "WIDGETS" "" "PUBLIC;PRIVATE" ${ARGN})
    orvane_sources(sources)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(orvane_${name} STATIC ${sources})
    set_target_properties(orvane_${name} PROPERTIES AUTOMOC ON)
    target_include_directories(orvane_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(orvane_${name} PUBLIC Qt6::Core ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    if(ARG_WIDGETS)
        target_link_libraries(orvane_${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(orvane_${name} REUSE_FROM precompiled_widgets)
    else()
        target_precompile_headers(orvane_${name} REUSE_FROM precompiled_core)
    endif()
endfunction()

# orvane_program(NAME library...)
# Makes the current folder's main.cpp the installed program NAME.
function(orvane_program name)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    install(TARGETS ${name})
endfunction()
