#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/assets.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A scratch prefix laid out like a build tree and an installed tree at once:
// <root>/bin (the executable's folder), <root>/bin/assets, <root>/share/flailfall, <root>/src/assets.
class AssetLookupTest : public ::testing::Test {
protected:
    AssetLookupTest() {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id keeps build trees that run the suite at the same time apart.
        root_ = fs::temp_directory_path() / ("flailfall-assets-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    ~AssetLookupTest() override { fs::remove_all(root_); }

    fs::path make(const std::string& relative) {
        fs::create_directories(root_ / relative);
        return root_ / relative;
    }

    fs::path root_;
};

TEST_F(AssetLookupTest, FirstExistingPlaceWinsInOrder) {
    struct Case {
        std::vector<std::string> present;
        std::string expected;
    };
    const Case cases[] = {
        {{"bin/assets", "share/flailfall", "src/assets"}, "bin/assets"},
        {{"share/flailfall", "src/assets"}, "share/flailfall"},
        {{"src/assets"}, "src/assets"},
        {{}, "src/assets"},  // nothing there: the last place, so errors name a real candidate
    };
    for (const auto& c : cases) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
        for (const auto& dir : c.present) make(dir);
        EXPECT_EQ(findAssetDir("", root_ / "bin", root_ / "src/assets"), root_ / c.expected)
            << "with " << c.present.size() << " places present";
    }
}

TEST_F(AssetLookupTest, EnvironmentOverridesEvenWhenMissing) {
    make("bin/assets");
    make("src/assets");
    EXPECT_EQ(findAssetDir((root_ / "elsewhere").string(), root_ / "bin", root_ / "src/assets"), root_ / "elsewhere");
}

TEST_F(AssetLookupTest, AFileNamedLikeTheFolderIsNotTaken) {
    fs::create_directories(root_ / "share");
    { std::ofstream(root_ / "bin/assets") << "x"; }
    make("share/flailfall");
    EXPECT_EQ(findAssetDir("", root_ / "bin", root_ / "src/assets"), root_ / "share/flailfall");
}

// A build tree links the source data beside its binary.
TEST_F(AssetLookupTest, ALinkBesideTheBinaryCounts) {
    fs::create_directory_symlink(make("src/assets"), root_ / "bin/assets");
    make("share/flailfall");
    EXPECT_EQ(findAssetDir("", root_ / "bin", root_ / "src/assets"), root_ / "bin/assets");
}

TEST_F(AssetLookupTest, WithoutAnExecutableFolderTheSourceTreeIsUsed) {
    make("src/assets");
    EXPECT_EQ(findAssetDir("", fs::path(), root_ / "src/assets"), root_ / "src/assets");
}

}  // namespace
}  // namespace engine
