# shellcheck shell=bash
# Sourced by the tests of the installed program. The build tree and the
# install folders come from the environment ctest gives these tests
# (VANTREL_BUILD_DIR, VANTREL_INSTALL_BINDIR, _MODULE_DIR, _DATADIR, _MANDIR).
#
#   install_tree PREFIX          installs the build into PREFIX, quietly
#   expected_files SOURCE_DIR    the files an install holds, relative to its
#                                prefix, sorted, one a line

install_tree() {
  local log
  if ! log=$(cmake --install "$VANTREL_BUILD_DIR" --prefix "$1" 2>&1); then
    echo "cmake --install failed:"; echo "$log"; return 1
  fi
}

expected_files() {
  local source=$1 share=$VANTREL_INSTALL_DATADIR
  {
    echo "$VANTREL_INSTALL_BINDIR/vantrel"
    echo "$VANTREL_INSTALL_MODULE_DIR/libvantrel_decoder.so"
    echo "$VANTREL_INSTALL_MODULE_DIR/libvantrel_quick_decoder.so"
    echo "$VANTREL_INSTALL_MODULE_DIR/libvantrel_document_viewer.so"
    echo "$share/applications/vantrel.desktop"
    echo "$share/metainfo/org.orvalia.vantrel.metainfo.xml"
    echo "$VANTREL_INSTALL_MANDIR/man1/vantrel.1.gz"
    echo "$VANTREL_INSTALL_MANDIR/ru/man1/vantrel.1.gz"
    (cd "$source/packaging/icons" && find . -type f | sed "s|^\./|$share/icons/|")
    (cd "$source/data" && find . -type f | sed "s|^\./|$share/vantrel/|")
  } | LC_ALL=C sort
}
