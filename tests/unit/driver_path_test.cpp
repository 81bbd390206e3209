// Where the show looks for Mesa's driver library to load early.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/driver_warmup.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder tree: "empty" has no driver, while "first" and "second" each have
// a file of that name holding a single character. That is enough because the tests compare only
// the path found and never load the file.
class DriverPath : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/driver_path_XXXXXX";
        // mkdtemp writes the real name over the X's, so the pattern is a local array and root is
        // set only after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        for (const char* folder : {"empty", "first", "second"}) fs::create_directory(root / folder);
        for (const char* folder : {"first", "second"}) std::ofstream(root / folder / "swrast_dri.so") << "x";
        // Copied into a string because later setenv calls may invalidate getenv's pointer;
        // hadSaved tells an unset variable from one set to nothing.
        if (const char* given = getenv("LIBGL_DRIVERS_PATH")) saved = given, hadSaved = true;
    }
    void TearDown() override {
        if (hadSaved)
            setenv("LIBGL_DRIVERS_PATH", saved.c_str(), 1);
        else
            unsetenv("LIBGL_DRIVERS_PATH");
        fs::remove_all(root);
    }
    std::string folder(const char* name) const { return (root / name).string(); }

    fs::path root;
    std::string saved;
    bool hadSaved = false;
};

}  // namespace

TEST_F(DriverPath, TheUsersFoldersComeFirstInTheirOrder) {
    const struct {
        std::string folders;
        std::string expected;
    } cases[] = {
        {folder("first"), folder("first") + "/swrast_dri.so"},
        {folder("empty") + ":" + folder("second") + ":" + folder("first"), folder("second") + "/swrast_dri.so"},
        {"::" + folder("first"), folder("first") + "/swrast_dri.so"},
        // The user's list is all Mesa searches: no guess beyond it.
        {folder("empty") + ":/no/such/folder", ""},
    };
    // With "empty", "second" and "first" listed in that order the answer is in "second": a folder
    // without the driver is passed over, and list order decides between the other two. The leading
    // colons in "::" make empty entries, which are skipped too.
    for (const auto& c : cases) {
        setenv("LIBGL_DRIVERS_PATH", c.folders.c_str(), 1);
        EXPECT_EQ(mesaDriverPath(), c.expected) << c.folders;
    }
}

TEST_F(DriverPath, WithoutTheUsersFoldersItIsBesideTheOpenGlLibrary) {
    unsetenv("LIBGL_DRIVERS_PATH");
    const std::string path = mesaDriverPath();
    // Stops here on an empty path, so the checks below always have a path to take apart.
    ASSERT_FALSE(path.empty()) << "this machine runs the tests on Mesa";
    EXPECT_EQ(fs::path(path).filename(), "swrast_dri.so");
    EXPECT_EQ(fs::path(path).parent_path().filename(), "dri");
    EXPECT_TRUE(fs::exists(path));
}
