// Every asset name that the scene and prefab files use must resolve to a file the engine loads,
// and every scene of the build list must exist: a wrong name would otherwise show up only as a
// blank button or a silent sound when a player reaches that screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <stb_truetype.h>

#include "engine/animation/model_asset.h"
#include "engine/core/files.h"
#include "engine/render/font.h"
#include "engine/render/scene_components.h"
#include "scene_references.h"

namespace assets_test {
namespace {

// Each line brings its own line break in front, so the result can follow a heading on the same
// line, and an empty list adds nothing.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// Tells that the path is there, not that the engine can load it.
bool exists(const std::string& relative) {
  return std::filesystem::exists(engine::assetPath(relative));
}

// The models of assets/models by name ("models/horse"), loaded once for all tests.
const std::map<std::string, std::shared_ptr<engine::ModelAsset>>& allModels() {
  // Filled on the first call and kept for the rest of the run, since a function's static is
  // initialised once.
  static const auto models = [] {
    std::map<std::string, std::shared_ptr<engine::ModelAsset>> out;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::assetPath("models"), error)) {
      if (entry.path().extension() != ".glb") continue;
      auto model = engine::loadModel(entry.path().string());
      // A model that fails to load is left out of the map. problemWith tests for the file first,
      // so it can tell a missing model from a broken one.
      if (model) out["models/" + entry.path().stem().string()] = *model;
    }
    return out;
  }();
  return models;
}

// Why the reference does not resolve, or "" when it does.
std::string problemWith(const AssetReference& r) {
  switch (r.kind) {
    case AssetKind::Sprite:
      return engine::loadSprite(r.name) ? "" : "no sprite assets/sprites/" + r.name + ".png";
    case AssetKind::Texture:
      return engine::loadTexture(r.name) ? ""
                                         : "no texture " + r.name + ".png in textures/ or sprites/";
    case AssetKind::Font: {
      auto font = engine::loadFont(r.name);
      if (!font) return "no font assets/fonts/" + r.name + ".ttf";
      // Finding the font is not enough: the atlas must also be built from its file, and its error
      // is passed on if that fails.
      auto atlas = engine::FontAtlas::loadFile(font->path);
      return atlas ? "" : atlas.error();
    }
    case AssetKind::Model:
      // From the name to the file to the loaded model, so that the message names the first step
      // that went wrong.
      if (!r.name.starts_with("models/")) return "expected a name starting with \"models/\"";
      if (!exists(r.name + ".glb")) return "no model assets/" + r.name + ".glb";
      return allModels().count(r.name) ? "" : "assets/" + r.name + ".glb does not load";
    case AssetKind::Prefab:
      return exists("prefabs/" + r.name + ".json") ? ""
                                                   : "no prefab assets/prefabs/" + r.name + ".json";
    case AssetKind::Sound:
      // The name already holds its folder, as in "sounds/music", so just the extension is added;
      // either format will do.
      return exists(r.name + ".ogg") || exists(r.name + ".wav")
                 ? ""
                 : "no sound assets/" + r.name + ".ogg (nor .wav)";
    case AssetKind::Clip:
      // One model with the clip is enough, whichever it is: the clip is not matched to the model
      // of the object that names it.
      for (const auto& [name, model] : allModels()) {
        if (model->findClip(r.name)) return "";
      }
      return "no model in assets/models has a clip named \"" + r.name + "\"";
  }
  return "unknown kind";
}

// Reads the files once for the suite. Read failures are kept in readProblems_ and fail the first
// test, while the others work on the files that did parse.
class SceneFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { files_ = readSceneFiles(readProblems_); }
  static std::vector<SceneFile> files_;
  static std::vector<std::string> readProblems_;
};
std::vector<SceneFile> SceneFilesTest::files_;
std::vector<std::string> SceneFilesTest::readProblems_;

TEST_F(SceneFilesTest, EveryFileIsReadableJson) {
  EXPECT_TRUE(readProblems_.empty()) << joined(readProblems_);
  // Keeps an empty or wrong asset folder from passing, because the loops in the other tests would
  // then have nothing to check.
  EXPECT_GT(files_.size(), 10u) << "expected the scenes and prefabs under " << engine::assetRoot();
}

TEST_F(SceneFilesTest, EveryAssetNameResolvesToAFile) {
  // Failures are collected over all files, so one run lists each unresolved name with its place.
  std::vector<std::string> problems;
  std::map<AssetKind, int> counts;
  for (const SceneFile& file : files_) {
    for (const AssetReference& r : collectReferences(file)) {
      // Counted before the name is resolved: the check at the end is about the walk finding
      // references, not about their being right.
      ++counts[r.kind];
      const std::string problem = problemWith(r);
      if (!problem.empty()) {
        problems.push_back(r.where + ": " + std::string(kindName(r.kind)) + " \"" + r.name +
                           "\": " + problem);
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " unresolved:" << joined(problems);
  // The scenes use every kind; none found means the walk missed them.
  for (AssetKind kind : {AssetKind::Sprite, AssetKind::Texture, AssetKind::Font, AssetKind::Model,
                         AssetKind::Prefab, AssetKind::Sound, AssetKind::Clip}) {
    // Indexing the map creates a zero for a kind that was not met, so the comparison fails as it
    // should.
    EXPECT_GT(counts[kind], 0) << "no " << kindName(kind) << " references found";
  }
}

// The code points of UTF-8 text as far as the engine draws them: one- and two-byte sequences;
// a longer or broken sequence becomes one U+FFFD, which no font atlas of the engine holds.
std::u32string codePoints(std::string_view text) {
  // A plain char may be signed, and a byte such as 0xC3 would then be negative in the comparisons
  // below.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Tests the bound first, so a sequence cut off at the end of the text is not read past it.
  auto continues = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (byte(i) < 0x80) {
      out += static_cast<char32_t>(byte(i));
    } else if ((byte(i) & 0xE0) == 0xC0 && continues(i + 1)) {
      // Five bits of the lead byte and six of the next: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
      out += static_cast<char32_t>(((byte(i) & 0x1F) << 6) | (byte(i + 1) & 0x3F));
      ++i;
    } else {
      // The continuation bytes that follow are swallowed too, so E2 82 AC gives one U+FFFD, not
      // three. A lead byte followed by plain ASCII is replaced alone, and the ASCII character is
      // read as usual.
      out += U'\uFFFD';
      while (continues(i + 1)) ++i;
    }
  }
  return out;
}

// The engine bakes printable ASCII and Latin-1; a character outside, or one the font lacks,
// would show as '?' or a box.
bool drawable(const stbtt_fontinfo& font, char32_t c) {
  const bool baked = (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF);
  // A line break needs no glyph. Glyph index 0 is the font's mark for a missing character, and
  // characters outside the baked ranges are refused without a lookup.
  return c == U'\n' || (baked && stbtt_FindGlyphIndex(&font, static_cast<int>(c)) != 0);
}

TEST_F(SceneFilesTest, EveryLabelTextHasGlyphsInItsFont) {
  // Font bytes by name, read once each. A failed read is stored as an empty vector, so it is not
  // tried again but still gives a problem for each label that uses the font.
  std::map<std::string, std::vector<std::uint8_t>> fonts;
  std::vector<std::string> problems;
  int labels = 0;
  for (const SceneFile& file : files_) {
    forEachLeaf(file.document, [&](std::string_view member, const nlohmann::json& value,
                                   const std::string& pointer) {
      if (member != "text" || !value.is_string()) return;
      // Swaps the last four characters, "text", for "font" to reach the sibling member:
      // "/objects/1/components/2/text" becomes "/objects/1/components/2/font".
      const nlohmann::json::json_pointer fontAt(pointer.substr(0, pointer.size() - 4) + "font");
      // A text with no font name beside it is passed over and not counted as a label.
      if (!file.document.contains(fontAt) || !file.document.at(fontAt).is_string()) return;
      const std::string font = file.document.at(fontAt).get<std::string>();
      if (!fonts.count(font)) {
        auto bytes = engine::readBinaryFile(engine::assetPath("fonts/" + font + ".ttf"));
        fonts[font] = bytes ? *bytes : std::vector<std::uint8_t>{};
      }
      const std::vector<std::uint8_t>& ttf = fonts[font];
      stbtt_fontinfo info{};
      // The empty case comes first, because stb_truetype would read the font's header from the
      // data. The info points into the bytes held by the map, which stay in place while the label
      // is checked.
      if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), 0)) {
        problems.push_back(file.name + ":" + pointer + ": font \"" + font + "\" does not load");
        return;
      }
      ++labels;
      for (char32_t c : codePoints(value.get<std::string>())) {
        if (!drawable(info, c)) {
          char code[16];
          std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
          problems.push_back(file.name + ":" + pointer + ": \"" + font + "\" cannot draw " + code);
        }
      }
    });
  }
  EXPECT_TRUE(problems.empty()) << joined(problems);
  // Guards against a pass in which no text was paired with a font.
  EXPECT_GT(labels, 0) << "no text labels with a font found";
}

TEST(BuildList, EverySceneOfTheBuildListExists) {
  auto text = engine::readTextFile(engine::assetPath("scenes/build.json"));
  ASSERT_TRUE(text) << text.error();
  const nlohmann::json build = nlohmann::json::parse(*text, nullptr, false);
  // Broken JSON parses to a discarded value, which fails the object test here, so the lookups
  // after it work on a known layout.
  ASSERT_TRUE(build.is_object() && build.contains("scenes") && build["scenes"].is_array())
      << "scenes/build.json: expected an object with a \"scenes\" array";
  ASSERT_FALSE(build["scenes"].empty());
  std::set<std::string> seen;
  for (const nlohmann::json& scene : build["scenes"]) {
    ASSERT_TRUE(scene.is_string()) << "scenes/build.json: " << scene.dump() << " is not a name";
    const std::string name = scene.get<std::string>();
    EXPECT_TRUE(exists("scenes/" + name + ".json")) << "build list scene " << name;
    // insert reports false in second when the name is already in the set, which is how a repeated
    // scene is caught.
    EXPECT_TRUE(seen.insert(name).second) << "build list names " << name << " twice";
  }
}

// The walk itself, on a small document with one reference of each kind and decoys. Members
// come in key order (the JSON library keeps objects sorted).
TEST(CollectReferences, FindsEachKindByMemberAndSkipsOtherStrings) {
  // The decoys are a name starting "sounds" without the slash, the "type" and "text" strings, and
  // the number under "volume". The 7 under "texture" is no decoy: a value of the wrong type must
  // be kept.
  const SceneFile file{"scenes/Test.json", nlohmann::json::parse(R"({
    "objects": [
      {"name": "sounds-free", "prefab": "Carrot",
       "set": {"Body:SkinnedMeshRenderer.texture": "ponyTexture_02"}},
      {"name": "A", "model": "models/horse", "components": [
        {"type": "SpriteRenderer", "sprite": "play"},
        {"type": "DialogButton", "texture1": "ok", "texture2": "ok_pressed"},
        {"type": "TextLabel", "text": "Hi", "font": "game"},
        {"type": "Animation", "clip": "Idle", "loopingClips": ["Trot"]},
        {"type": "AudioSource", "clip": "sounds/music"},
        {"type": "AudioScript", "bgMusic": "sounds/music", "volume": 1},
        {"type": "ScreenImage", "texture": 7}
      ]}
    ]})")};
  std::vector<std::string> found;
  for (const AssetReference& r : collectReferences(file)) {
    found.push_back(std::string(kindName(r.kind)) + " " + r.name + " @" + r.where);
  }
  // The order is part of the check: "components" sorts before "model", so the horse model comes
  // last although it is written before the components. The override shows that the whole member
  // name stays in the pointer while just its last part decides the kind.
  const std::vector<std::string> expected = {
      "prefab Carrot @scenes/Test.json:/objects/0/prefab",
      "texture ponyTexture_02 @scenes/Test.json:/objects/0/set/Body:SkinnedMeshRenderer.texture",
      "sprite play @scenes/Test.json:/objects/1/components/0/sprite",
      "texture ok @scenes/Test.json:/objects/1/components/1/texture1",
      "texture ok_pressed @scenes/Test.json:/objects/1/components/1/texture2",
      "font game @scenes/Test.json:/objects/1/components/2/font",
      "animation clip Idle @scenes/Test.json:/objects/1/components/3/clip",
      "animation clip Trot @scenes/Test.json:/objects/1/components/3/loopingClips/0",
      "sound sounds/music @scenes/Test.json:/objects/1/components/4/clip",
      "sound sounds/music @scenes/Test.json:/objects/1/components/5/bgMusic",
      "texture 7 @scenes/Test.json:/objects/1/components/6/texture",
      "model models/horse @scenes/Test.json:/objects/1/model",
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace assets_test
