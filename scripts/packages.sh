# The Debian packages the project needs, sourced by the set-up scripts.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev
  proj-bin libxml2-utils osmium-tool gpsbabel)
# The fuzz targets need clang and its libFuzzer runtime.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
