# `cmake --install` makes the folder that the Windows installer ships: the two programs, every DLL they need but
# Windows' own, Qt's plugins in the folders Qt looks in beside the program, and the zip archiver.
set(VELKOR_ARCHIVER "" CACHE FILEPATH "zip.exe, shipped beside the program for backups")

install(TARGETS contract contract-setup RUNTIME_DEPENDENCY_SET velkor_runtime RUNTIME DESTINATION .)

# The compiler's own runtime and the libraries built for Windows.
set(runtime_folders ${CMAKE_FIND_ROOT_PATH})
list(TRANSFORM runtime_folders APPEND /bin)
foreach(name libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name} OUTPUT_VARIABLE found
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    cmake_path(GET found PARENT_PATH folder)
    list(APPEND runtime_folders ${folder})
endforeach()
install(RUNTIME_DEPENDENCY_SET velkor_runtime DESTINATION .
        DIRECTORIES ${runtime_folders}
        # Only our libraries travel; the rest are Windows' own. Windows' names are read in lower case, which finds
        # no Qt6Core.dll here, so Qt's come by their targets below.
        PRE_INCLUDE_REGEXES "^lib"
        PRE_EXCLUDE_REGEXES ".*")
foreach(module Core Gui Widgets PrintSupport Network)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()

foreach(plugin IN ITEMS platforms:QWindowsIntegrationPlugin styles:QWindowsVistaStylePlugin tls:QSchannelBackendPlugin)
    string(REPLACE ":" ";" plugin ${plugin})
    list(GET plugin 0 folder)
    list(GET plugin 1 target)
    install(FILES $<TARGET_FILE:Qt6::${target}> DESTINATION ${folder})
endforeach()

if(VELKOR_ARCHIVER)
    install(PROGRAMS ${VELKOR_ARCHIVER} DESTINATION .)
endif()
