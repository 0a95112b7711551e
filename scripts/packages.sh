# The Debian packages the project needs, sourced by the set-up scripts.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev libproj-dev proj-data)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev
  proj-bin libxml2-utils osmium-tool gpsbabel)
