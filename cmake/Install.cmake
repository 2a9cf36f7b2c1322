# Installing as a desktop application. The program finds its dictionaries, templates, link file
# and settings file in its own folder, so the program and its data files go together into
# PREFIX/lib/pemrin; PREFIX/bin/pemrin is a relative symbolic link to it (the program takes its
# folder from its real path). The desktop entry, icon, AppStream metainfo and man page go where
# desktops, software centres and man look for them.

set(PEMRIN_INSTALL_APPDIR lib/pemrin)

# An installed program carries no debugging information, which is most of the built program's
# size: cmake --install strips it as if --strip were given, unless told otherwise with
# -DCMAKE_INSTALL_DO_STRIP=0.
install(CODE "
  if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)
    set(CMAKE_INSTALL_DO_STRIP 1)
  endif()
")

install(TARGETS pemrin RUNTIME DESTINATION ${PEMRIN_INSTALL_APPDIR})

file(GLOB PEMRIN_INSTALL_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
install(FILES ${PEMRIN_INSTALL_DATA_FILES} DESTINATION ${PEMRIN_INSTALL_APPDIR})

install(CODE "
  set(launcher_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${launcher_dir}\")
  file(REMOVE \"\${launcher_dir}/pemrin\")
  message(STATUS \"Installing: \${launcher_dir}/pemrin -> ../${PEMRIN_INSTALL_APPDIR}/pemrin\")
  file(CREATE_LINK \"../${PEMRIN_INSTALL_APPDIR}/pemrin\" \"\${launcher_dir}/pemrin\" SYMBOLIC)
")

install(FILES ${CMAKE_SOURCE_DIR}/desktop/pemrin.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/pemrin.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/org.example.pemrin.metainfo.xml DESTINATION share/metainfo)

# Man pages are installed compressed. Made when the build is configured, so that an install
# after building the program alone has it too.
set(PEMRIN_MAN_PAGE ${CMAKE_SOURCE_DIR}/desktop/pemrin.1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PEMRIN_MAN_PAGE})
execute_process(COMMAND gzip -9 -n -c ${PEMRIN_MAN_PAGE} OUTPUT_FILE ${CMAKE_BINARY_DIR}/pemrin.1.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/pemrin.1.gz DESTINATION share/man/man1)
