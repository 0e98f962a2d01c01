set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

option(TAVO_WARNINGS_AS_ERRORS "Stop the build at a warning" ON)
set(TAVO_SANITIZERS "" CACHE STRING "Value of -fsanitize=, or empty")

# Designated initialisers leave out members on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(TAVO_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()
if(TAVO_SANITIZERS)
    add_compile_options(-fsanitize=${TAVO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
    add_link_options(-fsanitize=${TAVO_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # The sloppiness settings are what ccache needs to work with precompiled headers.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# A precompiled header that other targets take with target_precompile_headers(REUSE_FROM).
function(tavo_precompiled_header name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(TAVO_CORE_HEADERS <algorithm> <functional> <map> <memory> <optional> <span> <variant> <vector>
    <QDateTime> <QHash> <QObject> <QString> <QStringList> <QVariant>)
set(TAVO_WIDGET_HEADERS ${TAVO_CORE_HEADERS} <QApplication> <QBoxLayout> <QComboBox> <QDialog> <QLabel>
    <QLineEdit> <QPainter> <QPushButton> <QTreeView>)
tavo_precompiled_header(pch_core HEADERS ${TAVO_CORE_HEADERS} LINKS Qt6::Gui)
tavo_precompiled_header(pch_widgets HEADERS ${TAVO_WIDGET_HEADERS} LINKS Qt6::Widgets)
