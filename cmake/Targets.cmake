# How every library and program of the project is compiled.

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD AND NOT WIN32) # mold links no Windows programs
    add_link_options(-fuse-ld=mold -Wl,--as-needed)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Rows are filled with designated initialisers that leave the other columns empty on purpose.
    add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-maybe-uninitialized)
    add_compile_options(-fpch-preprocess)
endif()

# One set of flags for all targets, so that all of them can share one precompiled header.
add_library(velkor_common INTERFACE)
target_include_directories(velkor_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(velkor_common INTERFACE QT_NO_KEYWORDS)
if(WIN32)
    # windows.h, which libcurl and our platform code bring in, would otherwise define min and max as macros.
    target_compile_definitions(velkor_common INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)
else()
    # The precompiled header is shared by libraries and programs, so all of them are compiled alike.
    target_compile_options(velkor_common INTERFACE -fPIC)
endif()
target_link_libraries(velkor_common INTERFACE Qt6::Core Qt6::Widgets Qt6::PrintSupport Qt6::Network)

function(velkor_precompile target)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp CONTENT "")
    add_library(${target} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    target_link_libraries(${target} PRIVATE velkor_common)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <functional> <map> <memory> <optional> <ranges> <span> <variant> <vector>
        <QDate> <QDir> <QHash> <QString> <QStringList>
        <QBoxLayout> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QPlainTextEdit> <QPushButton> <QTableView>
        ${ARGN})
endfunction()

# The sources under a folder, without the main.cpp that makes a program of them.
function(velkor_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(velkor_library target folder)
    velkor_sources(sources ${folder})
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC velkor_common ${ARGN})
    target_precompile_headers(${target} REUSE_FROM velkor_pch)
endfunction()
