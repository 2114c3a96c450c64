/*
 * Gives the tests paths into the corpus folder named by BOARDLARK_CORPUS, a sorted list of its
 * real .lin files, and whole-file binary reads and writes. It also gives ScratchDir, a uniquely
 * named temporary folder that is made on construction and deleted, with everything in it, on
 * destruction. ScratchDir::Write goes through WriteFileBytes and returns the same path that File
 * gives.
 */
#pragma once
// Small helpers shared by the tests: a scratch folder and whole-file access.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace boardlark::testing {

// BOARDLARK_CORPUS must be defined as a string when compiling, and the name is joined to it with a
// plain slash.
inline std::string CorpusPath(const std::string& name) { return std::string(BOARDLARK_CORPUS) + "/" + name; }

// The real lin files of the corpus, sorted.
inline std::vector<std::string> RealCorpusFiles() {
    std::vector<std::string> files;
    // directory_iterator promises no order, hence the sort; it does not descend into subfolders
    // and throws if the folder is missing.
    for (const auto& entry : std::filesystem::directory_iterator(CorpusPath("real")))
        if (entry.path().extension() == ".lin") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps \r\n bytes exactly as stored, which the byte-for-byte tests rely on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    // trunc replaces whatever the file held, and binary mode writes line ends untranslated.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder per test, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp rewrites the six trailing X in place, so it needs the writable buffer of
        // pattern.
        std::string pattern = (std::filesystem::temp_directory_path() / "boardlark-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        WriteFileBytes(path_ / name, bytes);
        return File(name);
    }
    const std::filesystem::path& Path() const { return path_; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace boardlark::testing
