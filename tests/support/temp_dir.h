// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vectrail::testing {

// Owns a uniquely named directory under the system's temporary path: the constructor creates it or
// throws, and the destructor deletes the whole tree. File and Write hand out plain path strings,
// which point at nothing once the object is gone.
class TempDir {
 public:
  TempDir() {
#ifdef _WIN32
    // No mkdtemp there: random names until one is new.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                                              ("vectrail-test-" + std::to_string(random()));
      // False means the name already exists: path_ stays empty and the loop draws another number.
      if (std::filesystem::create_directory(candidate)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("cannot create a temporary directory");
#else
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vectrail-test-XXXXXX").string();
    // Replaces the six X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
#endif
  }
  // A copy's destructor would delete the directory while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    // With an error code, remove_all reports failure without throwing out of the destructor, which
    // would terminate the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }
  std::string File(std::string_view name) const { return (path_ / name).string(); }

  // Writes `bytes` to the file `name` in this directory and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::string path = File(name);
    // Binary mode keeps "\n" from becoming "\r\n" on Windows; an existing file is truncated, and a
    // subdirectory in `name` must already exist.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vectrail::testing
