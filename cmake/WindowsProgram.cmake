# What Windows reads from a program's file: its version, shown under Properties and read by the installer, and the
# manifest, which says that it runs with the user's own rights and on which Windows versions.
set(VELKOR_WINDOWS_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/windows)

function(velkor_windows_resources target description)
    set(VELKOR_FILE_DESCRIPTION "${description}")
    set(VELKOR_FILE_NAME "${target}.exe")
    string(REPLACE "." "," VELKOR_VERSION_COMMAS "${PROJECT_VERSION}.0")
    set(VELKOR_MANIFEST "${VELKOR_WINDOWS_RESOURCES}/program.manifest")
    configure_file(${VELKOR_WINDOWS_RESOURCES}/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
