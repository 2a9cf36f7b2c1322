# cpack -G DEB in a build folder makes pemrin_VERSION_ARCH.deb: the installation of
# cmake/Install.cmake under /usr, with the Debian 12 packages the program needs at run time.

set(CPACK_PACKAGE_NAME pemrin)
set(CPACK_PACKAGE_VENDOR "Pemrin")
set(CPACK_PACKAGE_CONTACT "Pemrin <pemrin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML tag editor for Japanese documents")
set(CPACK_PACKAGE_DESCRIPTION
    "Pemrin edits one Shift_JIS HTML document in one window, with Tab completion of tag and\n"
    "attribute names, tags upper-cased and coloured as they are closed, files in Shift_JIS, JIS\n"
    "or EUC-JP recognised and converted, templates, find and replace, a colour-code picker,\n"
    "word wrap and printing. Its texts are Japanese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/pemrin/)
# The shared libraries the program links (Qt, the C++ library) as dpkg-shlibdeps finds them,
# and what it loads or reads at run time: Qt's platform plugins, the IPA fonts that stand in
# for the program's Japanese fonts, and the Japanese translations of Qt's dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, qt6-translations-l10n")

set(CPACK_GENERATOR DEB)
include(CPack)
