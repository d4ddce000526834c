// Where the game looks for its assets: the variable named after the game first, else
// share/<name>/assets beside the executable's folder, which moves with an installed tree.
#include "engine/platform/services/asset_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

// The file scenes/build.json is what makes a folder count as an asset folder. The directories come
// first because an ofstream does not create missing parents.
void makeAssets(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "scenes");
  std::ofstream(folder / "scenes" / "build.json") << R"({"scenes": ["Menu"]})";
}

TEST(AssetLocation, TheVariableIsTheGamesNameInCapitals) {
  // Letters become capitals, digits stay, and both the hyphen and the space turn into an
  // underscore.
  EXPECT_EQ(assetsVariable("horse-riding"), "HORSE_RIDING_ASSETS");
  EXPECT_EQ(assetsVariable("pony2 go"), "PONY2_GO_ASSETS");
}

TEST(AssetLocation, BesideTheExecutableMovesWithTheTree) {
  test::TempDir dir;
  // The variable takes precedence over the folder beside the executable, so a value set in the
  // developer's own environment would decide the result.
  test::ScopedEnv unset("HORSE_RIDING_ASSETS", nullptr);
  for (const char* prefix : {"/first", "/moved/elsewhere"}) {
    const std::filesystem::path root = dir.path + prefix;
    makeAssets(root / "share" / "horse-riding" / "assets");
    // No bin folder or executable is created here: the search works from the path text alone, from
    // root/bin/horse-riding to root/share/horse-riding/assets.
    const auto found = findAssetFolder("horse-riding", (root / "bin" / "horse-riding").string());
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(*found, (root / "share" / "horse-riding" / "assets").string());
  }
}

TEST(AssetLocation, TheVariableWinsAndAWrongOneIsNamed) {
  test::TempDir dir;
  makeAssets(dir.path + "/art");
  // A good folder beside the executable is present throughout, so the first half proves precedence
  // and the second half proves that a wrong variable is an error and not a reason to fall back.
  makeAssets(dir.path + "/share/horse-riding/assets");
  const std::string executable = dir.path + "/bin/horse-riding";
  {
    test::ScopedEnv chosen("HORSE_RIDING_ASSETS", (dir.path + "/art").c_str());
    const auto found = findAssetFolder("horse-riding", executable);
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(*found, dir.path + "/art");
  }
  test::ScopedEnv wrong("HORSE_RIDING_ASSETS", (dir.path + "/nothing").c_str());
  const auto missing = findAssetFolder("horse-riding", executable);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), dir.path +
                                 "/nothing (from HORSE_RIDING_ASSETS): not an asset folder (no "
                                 "scenes/build.json in it)");
}

TEST(AssetLocation, NothingFoundNamesWhereItLookedAndTheVariable) {
  test::TempDir dir;
  test::ScopedEnv unset("HORSE_RIDING_ASSETS", nullptr);
  std::filesystem::create_directories(dir.path + "/share/horse-riding/assets");  // empty
  const auto missing = findAssetFolder("horse-riding", dir.path + "/bin/horse-riding");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("looked in " + dir.path + "/share/horse-riding/assets"),
            std::string::npos)
      << missing.error();
  EXPECT_NE(missing.error().find("set HORSE_RIDING_ASSETS"), std::string::npos);
  // With the variable still unset, an empty executable path gives the search no starting point,
  // and it must report failure.
  EXPECT_FALSE(findAssetFolder("horse-riding", ""));
}

}  // namespace
}  // namespace engine
