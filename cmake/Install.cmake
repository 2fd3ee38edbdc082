# The install rules: the program, its sounds, the desktop entry, the metainfo and the icons.

install(TARGETS vamby-zirud RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program finds its sound helper through VAMBY_SOUND_FROM_BIN.
install(TARGETS vamby-zirud-sound RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vamby-zirud)

# The program finds these through VAMBY_DATA_FROM_BIN, the way from BINDIR to this folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Media/
    DESTINATION ${VAMBY_INSTALL_DATADIR}/Media
    FILES_MATCHING PATTERN "*.wav")

install(FILES ${PROJECT_SOURCE_DIR}/data/${VAMBY_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${VAMBY_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size IN ITEMS 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/pictures/icon/vamby-zirud-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${VAMBY_APP_ID}.png)
endforeach()

# The manual pages: docs/CMakeLists.txt.
