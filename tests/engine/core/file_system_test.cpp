// Every read of the engine goes through the installed file system: with one that serves files
// from memory, a scene and the prefab it places load with nothing on disk, and a file it does
// not serve fails with its own message naming the file.
#include <map>

#include "engine/core/files.h"
#include "engine/core/scene_loader.h"
#include "tests/engine/core/core_fixture.h"

namespace engine {
namespace {

// Serves reads out of a map keyed by full path and logs each path given to read, so a test can
// compare both the results and the exact order of requests.
class MemoryFiles : public FileSystem {
 public:
  std::map<std::string, std::string> files;
  // Mutable because read is const. Only read adds to it; exists leaves no trace here.
  mutable std::vector<std::string> asked;

  Expected<std::vector<std::uint8_t>> read(const std::string& path) const override {
    asked.push_back(path);
    const auto it = files.find(path);
    if (it == files.end()) return Error{path + ": not in the bundle"};
    return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
  }
  bool exists(const std::string& path) const override { return files.count(path) != 0; }
};

// Puts a fresh MemoryFiles and a made-up asset root in place for each test. Both settings outlive
// a test, so the earlier values are kept and put back.
class FileSystemSeam : public testing::EngineTest {
 protected:
  void SetUp() override {
    testing::EngineTest::SetUp();
    savedRoot_ = assetRoot();
    setAssetRoot("bundle:");
    files_ = std::make_shared<MemoryFiles>();
    // The call hands back the file system it replaces, which TearDown needs.
    saved_ = setFileSystem(files_);
  }
  void TearDown() override {
    setFileSystem(saved_);
    setAssetRoot(savedRoot_);
    testing::EngineTest::TearDown();
  }

  std::shared_ptr<MemoryFiles> files_;
  std::shared_ptr<const FileSystem> saved_;
  std::string savedRoot_;
};

TEST_F(FileSystemSeam, ScenesAndPrefabsComeFromTheInstalledFileSystem) {
  // Keys must match the path the loader forms: the root "bundle:", then "/scenes/", the scene name
  // and ".json".
  files_->files["bundle:/scenes/Meadow.json"] =
      R"({"objects": [{"name": "Gate"}, {"prefab": "Tree", "name": "Oak"}]})";
  files_->files["bundle:/prefabs/Tree.json"] =
      R"({"name": "Tree", "children": [{"name": "Leaf"}]})";
  Scene scene("Meadow");
  auto built = SceneLoader::global().loadScene("Meadow", scene);
  ASSERT_TRUE(built) << built.error();
  EXPECT_NE(scene.findPath("Gate"), nullptr);
  EXPECT_NE(scene.findPath("Oak/Leaf"), nullptr);
  // The scene is read first, then the prefab it mentions, each once. This check has to come before
  // the direct reads below, as those go through read too and would lengthen the list.
  EXPECT_EQ(files_->asked,
            (std::vector<std::string>{"bundle:/scenes/Meadow.json", "bundle:/prefabs/Tree.json"}));

  EXPECT_EQ(readTextFile("bundle:/scenes/Meadow.json").ok(), true);
  EXPECT_TRUE(fileExists("bundle:/prefabs/Tree.json"));
  EXPECT_FALSE(fileExists("bundle:/prefabs/Bush.json"));
  const auto missing = readBinaryFile("bundle:/sounds/neigh.ogg");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "bundle:/sounds/neigh.ogg: not in the bundle");
}

TEST_F(FileSystemSeam, PuttingNullBackRestoresTheNativeFiles) {
  // This drops the MemoryFiles that SetUp installed; TearDown still restores the saved file system
  // afterwards.
  setFileSystem(nullptr);
  EXPECT_NE(dynamic_cast<const NativeFileSystem*>(&fileSystem()), nullptr);
  const auto missing = readTextFile("/nonexistent/horse/file.json");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("/nonexistent/horse/file.json: cannot open"), std::string::npos);
}

}  // namespace
}  // namespace engine
