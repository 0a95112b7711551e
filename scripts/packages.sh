# The Debian packages the project needs, sourced by the set-up scripts.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libproj-dev proj-data)
# GDAL's ogrinfo and Python's JSON reader read the KML and GeoJSON files.
# The window's captions are measured in the font families it names
# (src/ui/window_font.h): DejaVu Sans, its own, and Noto Sans and
# Liberation Sans, which a Debian desktop may have in its place.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev
  proj-bin libxml2-utils osmium-tool gpsbabel gdal-bin python3 clang-format ccache git
  fonts-dejavu-core fonts-noto-core fonts-liberation2)
# Only for scripts/make_icon.sh, which renders the committed window icon.
ICON_PACKAGES=(librsvg2-bin imagemagick)
# Only for scripts/screenshot.sh, which takes the README's picture of the window.
SCREENSHOT_PACKAGES=(xvfb)
# The Debian package (cpack -G DEB: dpkg-shlibdeps from dpkg-dev, file to
# find the programs for it) and its checks without root
# (scripts/check-deb-contents.sh).
DEB_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream bash-completion man-db)
# Only for scripts/check-deb-package.sh, which makes a fresh Debian root.
DEB_ROOT_CHECK_PACKAGES=(debootstrap)
# The fuzz targets need clang and its libFuzzer runtime.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The Windows build (scripts/build-windows.sh): MinGW-w64 with the posix
# thread model, GoogleTest's sources for its tests, Wine to run them.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  cmake make pkg-config libproj-dev)
# The installer and the zip of the Windows build, and their check under Wine
# (scripts/check-windows-packages.sh: msitools reads the MSI back).
WINDOWS_PACKAGE_PACKAGES=(wixl msitools unzip)
WINDOWS_TEST_PACKAGES=(googletest wine wine64)
# The window's driven test and scripts/screenshot-windows.sh: an X server of
# their own, clicks and keys, ImageMagick's import for the picture,
# Wine's Tahoma, the dialog font of Windows, Xlib for the drive's drop of
# a file, and xmllint to read the Qt form's layout.
WINDOWS_WINDOW_TEST_PACKAGES=(xvfb xdotool imagemagick fonts-wine libx11-dev libxml2-utils)
