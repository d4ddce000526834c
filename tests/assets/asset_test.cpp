// The committed assets, loaded through the engine's own loaders, checked for what the game
// relies on: the horse's clips, events, skin and coat; the four coats; every model, sprite and
// sound file; the sound-toggle sprites; a long music loop that wraps without a click; a font
// that holds every character the engine draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include <stb_truetype.h>
#include <nlohmann/json.hpp>

#include "engine/animation/model_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/files.h"
#include "engine/render/image.h"
#include "engine/render/scene_components.h"
#include "game/ads/video_network.h"
#include "game/horse/coats.h"
#include "tools/models/horse_atlas.h"

namespace {

using engine::assetPath;

// The files of an asset folder with the given extension, sorted.
std::vector<std::filesystem::path> filesIn(const std::string& folder, const std::string& ext) {
  // A folder that cannot be opened yields an empty list instead of an exception, because the
  // iterator is given an error code. The model, texture and sound tests therefore assert that the
  // list is not empty before they loop over it.
  std::vector<std::filesystem::path> out;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(assetPath(folder), error)) {
    if (entry.path().extension() == ext) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Returns what follows the last slash and keeps any extension: "a/ponyTexture_01" gives
// "ponyTexture_01", and a name without a slash comes back whole.
std::string fileStem(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

const std::vector<std::string> kCoats = [] {
  std::vector<std::string> names;
  for (const game::Coat& coat : game::kCoats) names.push_back(coat.texture);
  return names;
}();

// --- The horse -----------------------------------------------------------------------------

class HorseModel : public ::testing::Test {
 protected:
  // Loads the model once for the whole suite. A failed load leaves horse_ null and keeps the
  // message, which SetUp then shows for each test.
  static void SetUpTestSuite() {
    auto loaded = engine::loadModel(assetPath("models/horse.glb"));
    if (loaded) {
      horse_ = *loaded;
    } else {
      loadError_ = loaded.error();
    }
  }
  static void TearDownTestSuite() { horse_.reset(); }
  // A fatal failure here makes GoogleTest skip the test body, so the tests can dereference horse_
  // without checking it again.
  void SetUp() override { ASSERT_TRUE(horse_) << loadError_; }

  static std::shared_ptr<engine::ModelAsset> horse_;
  static std::string loadError_;
};
std::shared_ptr<engine::ModelAsset> HorseModel::horse_;
std::string HorseModel::loadError_;

// An accepted range of clip lengths; both ends count as inside.
struct ClipLength {
  const char* name;
  float min, max;  // seconds
};

// The jump's height curve and the win sequence's wait are timed to these lengths.
const ClipLength kHorseClips[] = {
    {"Idle", 0.5f, 6.0f},   {"Walk", 0.5f, 2.0f},   {"Trot", 0.3f, 2.0f},
    {"Gallop", 0.2f, 1.5f}, {"Jump", 0.85f, 1.15f}, {"Rearing", 1.8f, 2.2f},
};

TEST_F(HorseModel, HasEveryClipTheGamePlaysWithASensibleLength) {
  for (const ClipLength& expected : kHorseClips) {
    SCOPED_TRACE(expected.name);
    const engine::AnimationClip* clip = horse_->findClip(expected.name);
    // Fatal, because the checks below dereference the clip.
    ASSERT_NE(clip, nullptr) << "horse.glb has no clip " << expected.name;
    EXPECT_GE(clip->duration, expected.min);
    EXPECT_LE(clip->duration, expected.max);
    EXPECT_FALSE(clip->channels.empty()) << "the clip moves nothing";
  }
}

// Clip events call AudioScript.playMusic with a horse sound code, ClickListeners.JumpAnimStop or
// JumpLift.JumpTakeOff.
TEST_F(HorseModel, ClipEventsCallKnownFunctionsWithValidSoundCodes) {
  int events = 0;
  for (const engine::AnimationClip& clip : horse_->clips) {
    for (const engine::AnimationEvent& e : clip.events) {
      SCOPED_TRACE(clip.name + " event " + e.function + " at " + std::to_string(e.time));
      ++events;
      EXPECT_TRUE(e.function == "playMusic" || e.function == "JumpAnimStop" ||
                  e.function == "JumpTakeOff");
      EXPECT_GE(e.time, 0.0f);
      EXPECT_LE(e.time, clip.duration);
      if (e.function == "playMusic") {
        EXPECT_TRUE(e.hasIntArgument) << "playMusic needs a sound code";
      }
      if (e.hasIntArgument) {
        EXPECT_GE(e.intArgument, 0);
        EXPECT_LE(e.intArgument, 12);
      }
    }
  }
  EXPECT_GT(events, 0) << "the horse's clips make no sound";
}

// The coat is changed on the root's first child's renderer, so the skinned mesh must sit there.
TEST_F(HorseModel, RootsFirstChildCarriesTheOneSkinnedMeshWithACoat) {
  // The single root is also what makes sceneRoots[0] below a valid and unambiguous choice.
  ASSERT_EQ(horse_->sceneRoots.size(), 1u);
  const engine::ModelNode& root = horse_->nodes[static_cast<std::size_t>(horse_->sceneRoots[0])];
  ASSERT_FALSE(root.children.empty()) << "the root " << root.name << " has no children";
  const engine::ModelNode& body = horse_->nodes[static_cast<std::size_t>(root.children[0])];
  // Mesh, skin and material are indices, with a negative value for none. This check is fatal
  // because the mesh index is used below; a missing skin lets the test go on.
  ASSERT_GE(body.mesh, 0) << body.name << " has no mesh";
  EXPECT_GE(body.skin, 0) << body.name << " is not skinned";
  // Counts over all nodes of the file, not just the root's children. Together with the skin check
  // above, a count of 1 means that the body is the skinned node.
  const auto skinned = std::count_if(horse_->nodes.begin(), horse_->nodes.end(),
                                     [](const engine::ModelNode& n) { return n.skin >= 0; });
  EXPECT_EQ(skinned, 1) << "nodes with a skin";

  // A set, so parts that share a material count once: parts with materials 0, 0, 0 give size 1 and
  // pass, while 0, 0, 1 give size 2 and fail.
  std::set<int> materials;
  for (const engine::MeshPart& part : horse_->meshes[static_cast<std::size_t>(body.mesh)].parts) {
    materials.insert(part.material);
  }
  ASSERT_EQ(materials.size(), 1u) << "materials on " << body.name;
  const int material = *materials.begin();
  ASSERT_GE(material, 0) << body.name << " has no material";
  // The stored name may carry a folder, which the coat names do not have, so it is cut off before
  // the comparison.
  const std::string texture =
      fileStem(horse_->materials[static_cast<std::size_t>(material)].textureName);
  EXPECT_NE(std::find(kCoats.begin(), kCoats.end(), texture), kCoats.end())
      << "base texture '" << texture << "' is not a coat";
}

TEST_F(HorseModel, SkinHasJoints) {
  ASSERT_EQ(horse_->skins.size(), 1u);
  EXPECT_GT(horse_->skins[0].joints.size(), 10u);
}

// The vertex data is stored compactly (bytes and 16-bit values): it must still skin and light
// as floats would, with every vertex fully weighted to joints the skin has.
TEST_F(HorseModel, CompactVerticesStillSkinAndLight) {
  ASSERT_EQ(horse_->skins.size(), 1u);
  const std::size_t joints = horse_->skins[0].joints.size();
  for (const engine::ModelMesh& mesh : horse_->meshes) {
    for (const engine::MeshPart& part : mesh.parts) {
      const engine::MeshData& d = part.data;
      ASSERT_EQ(d.weights.size(), d.positions.size()) << mesh.name;
      ASSERT_EQ(d.normals.size(), d.positions.size()) << mesh.name;
      for (std::size_t v = 0; v < d.positions.size(); ++v) {
        const glm::vec4& w = d.weights[v];
        ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << mesh.name << " vertex " << v;
        for (int c = 0; c < 4; ++c) {
          if (w[c] > 0.0f) {
            ASSERT_LT(d.joints[v][c], joints) << mesh.name << " vertex " << v;
          }
        }
        ASSERT_NEAR(glm::length(d.normals[v]), 1.0f, 0.02f) << mesh.name << " vertex " << v;
      }
    }
  }
}

// The mane swings on joints of its own, which the game's springs trail after the neck. Each
// rests on a neck joint in every clip (so all its motion is the spring's), carries a lock of the
// hair, and carries nothing but the hair: the neck and head never swing with it.
TEST_F(HorseModel, ManeJointsRestOnTheNeckAndCarryOnlyTheMane) {
  ASSERT_EQ(horse_->skins.size(), 1u);
  const std::vector<int>& skinJoints = horse_->skins[0].joints;
  std::map<std::size_t, std::string> maneSlots;  // skin joint slot -> joint name
  for (const char* name : {"Mane0", "Mane1", "Mane2", "Mane3"}) {
    SCOPED_TRACE(name);
    const int node = horse_->findNode(name);
    ASSERT_GE(node, 0) << "horse.glb has no joint " << name;
    const engine::ModelNode& joint = horse_->nodes[static_cast<std::size_t>(node)];
    ASSERT_GE(joint.parent, 0);
    const std::string& parent = horse_->nodes[static_cast<std::size_t>(joint.parent)].name;
    EXPECT_TRUE(parent == "Neck0" || parent == "Neck1") << "rests on " << parent;
    const auto slot = std::find(skinJoints.begin(), skinJoints.end(), node);
    ASSERT_NE(slot, skinJoints.end()) << "not a joint of the skin";
    maneSlots[static_cast<std::size_t>(slot - skinJoints.begin())] = name;
    for (const engine::AnimationClip& clip : horse_->clips) {
      for (int k = 0; k <= 12; ++k) {
        const float t = clip.duration * static_cast<float>(k) / 12.0f;
        std::vector<engine::NodePose> poses = engine::restPoses(*horse_);
        engine::sampleClip(clip, t, poses);
        const float match = std::abs(
            glm::dot(poses[static_cast<std::size_t>(node)].rotation, joint.local.rotation));
        ASSERT_NEAR(match, 1.0f, 1e-4f) << clip.name << " turns it at " << t << " s";
      }
    }
  }

  const tools::horse_atlas::Region& mane = tools::horse_atlas::kMane;
  std::map<std::string, float> heaviest;
  for (const engine::ModelMesh& mesh : horse_->meshes) {
    for (const engine::MeshPart& part : mesh.parts) {
      const engine::MeshData& d = part.data;
      for (std::size_t v = 0; v < d.positions.size(); ++v) {
        for (int c = 0; c < 4; ++c) {
          const auto on = maneSlots.find(d.joints[v][c]);
          if (d.weights[v][c] <= 0.0f || on == maneSlots.end()) continue;
          heaviest[on->second] = std::max(heaviest[on->second], d.weights[v][c]);
          const glm::vec2 uv = d.uvs[v];
          ASSERT_TRUE(uv.x >= mane.u0 && uv.x <= mane.u1 && uv.y >= mane.v0 && uv.y <= mane.v1)
              << "vertex " << v << " at uv (" << uv.x << ", " << uv.y << ") is not the mane's hair"
              << " but rides on " << on->second;
        }
      }
    }
  }
  for (const auto& [slot, name] : maneSlots) {
    EXPECT_GE(heaviest[name], 0.25f) << name << " carries no lock of the hair";
  }
}

// --- Every model -----------------------------------------------------------------------------

TEST(Models, EveryModelLoadsWithMeshesAndItsTextures) {
  const auto files = filesIn("models", ".glb");
  ASSERT_FALSE(files.empty()) << "no models in " << assetPath("models");
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    auto model = engine::loadModel(file.string());
    // Ends the test at the first model that does not load, since the loop dereferences it next;
    // the mesh and texture checks carry on after a failure.
    ASSERT_TRUE(model) << model.error();
    EXPECT_FALSE((*model)->meshes.empty());
    for (const engine::MaterialData& m : (*model)->materials) {
      // A material without a base texture is allowed; just the named ones must resolve.
      if (m.textureName.empty()) continue;
      EXPECT_NE(engine::loadTexture(fileStem(m.textureName)), nullptr)
          << "material " << m.name << " uses missing texture " << m.textureName;
    }
  }
}

// --- Coats, textures and sprites -------------------------------------------------------------

engine::Expected<engine::Image> decodeTexture(const std::string& name) {
  // Finds the texture by name, then decodes the file behind it and compares the two sizes. The
  // caller gets the picture or one error text, whichever step failed.
  auto texture = engine::loadTexture(name);
  if (!texture) return engine::Error{"texture " + name + " not found"};
  auto image = engine::loadImageFile(texture->path);
  // A failed decode skips the size comparison and is returned below with its own error.
  if (image && (image->width != texture->width || image->height != texture->height)) {
    return engine::Error{texture->path + ": decodes to another size than its header says"};
  }
  return image;
}

// Mean difference of the colour channels, 0..255.
double meanDifference(const engine::Image& a, const engine::Image& b) {
  // Both images must have equally long pixel data, since the index range comes from the first
  // alone. Pixels are four bytes and the fourth, alpha, is left out: (10, 20, 30) against (40, 20,
  // 0) gives (30 + 0 + 30) / 3 = 20.
  double sum = 0.0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    count += 3;
  }
  // An empty image gives 0 instead of a division by zero.
  return count ? sum / static_cast<double>(count) : 0.0;
}

TEST(Coats, EveryCoatLoadsAtOneSizeAndLooksDifferent) {
  std::vector<engine::Image> coats;
  for (const std::string& name : kCoats) {
    auto image = decodeTexture(name);
    ASSERT_TRUE(image) << image.error();
    coats.push_back(std::move(*image));
  }
  for (std::size_t i = 0; i < coats.size(); ++i) {
    EXPECT_EQ(coats[i].width, coats[0].width) << kCoats[i];
    EXPECT_EQ(coats[i].height, coats[0].height) << kCoats[i];
    for (std::size_t j = i + 1; j < coats.size(); ++j) {
      if (coats[i].rgba.size() != coats[j].rgba.size()) continue;
      // Different horses, not the same picture tinted a little.
      EXPECT_GT(meanDifference(coats[i], coats[j]), 20.0) << kCoats[i] << " vs " << kCoats[j];
    }
  }
}

TEST(Textures, EveryTextureFileDecodes) {
  const auto files = filesIn("textures", ".png");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    // Goes through the lookup by name, as the game's textures do, rather than opening the listed
    // path directly.
    auto image = decodeTexture(file.stem().string());
    EXPECT_TRUE(image) << image.error();
  }
}

// One entry of sprites.json. A member that is absent keeps an empty name or a size of 0, and the
// sprite test then fails on it: an entry with no members has file "" where ".png" is expected.
struct ManifestSprite {
  std::string name, file;
  int width = 0, height = 0;
};

// Returns the entries, or an empty list with the reason in error. On success error is left as it
// was, so callers pass an empty string and test it: the list alone cannot tell a bad manifest from
// one that lists nothing.
std::vector<ManifestSprite> readManifest(std::string& error) {
  const std::string path = assetPath("sprites/sprites.json");
  auto text = engine::readTextFile(path);
  if (!text) {
    error = text.error();
    return {};
  }
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object and so
  // ends in the same error as a wrong layout.
  const nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
  if (!manifest.is_object() || !manifest.contains("sprites") || !manifest["sprites"].is_array()) {
    error = path + ": expected an object with a \"sprites\" array";
    return {};
  }
  std::vector<ManifestSprite> sprites;
  for (const nlohmann::json& s : manifest["sprites"]) {
    sprites.push_back(
        {s.value("name", ""), s.value("file", ""), s.value("width", 0), s.value("height", 0)});
  }
  return sprites;
}

TEST(Sprites, EverySpriteOfTheManifestLoadsAtItsListedSize) {
  std::string error;
  const auto sprites = readManifest(error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(sprites.empty());
  for (const ManifestSprite& s : sprites) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.file, s.name + ".png") << "the engine finds a sprite by its name";
    auto sprite = engine::loadSprite(s.name);
    ASSERT_NE(sprite, nullptr);
    // The manifest's size is compared twice, with the loaded texture's record and with the decoded
    // pixels, so a stale entry and a wrong header both show.
    EXPECT_EQ(sprite->texture->width, s.width);
    EXPECT_EQ(sprite->texture->height, s.height);
    auto image = engine::loadImageFile(sprite->texture->path);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, s.width);
    EXPECT_EQ(image->height, s.height);
  }
}

// The other direction of the test above: a picture added to the folder without a manifest entry
// fails here.
TEST(Sprites, EverySpriteFileIsInTheManifest) {
  std::string error;
  std::set<std::string> listed;
  for (const ManifestSprite& s : readManifest(error)) listed.insert(s.file);
  // Checked before the folder is scanned; otherwise an unreadable manifest would report each
  // sprite file as unlisted.
  ASSERT_TRUE(error.empty()) << error;
  for (const auto& file : filesIn("sprites", ".png")) {
    EXPECT_TRUE(listed.count(file.filename().string())) << file << " is not in sprites.json";
  }
}

// The video ad plays its picture frame by frame; the game must count the frames the art has.
TEST(Sprites, TheVideoAdsStripHasTheFramesTheGamePlays) {
  const auto text = engine::readTextFile(assetPath("sprites/sprites.json"));
  ASSERT_TRUE(text) << text.error();
  const nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
  ASSERT_TRUE(manifest.is_object());
  for (const nlohmann::json& s : manifest["sprites"]) {
    if (s.value("name", "") != "ad_video_frames") continue;
    EXPECT_EQ(s.value("frames", 1), game::kVideoArtFrames);
    return;
  }
  ADD_FAILURE() << "ad_video_frames is not in sprites.json";
}

// The sound toggle swaps its sprites by these names at run time.
TEST(Sprites, SoundToggleSpritesExist) {
  // Two of the names differ in case alone, and each is looked up as written.
  for (const char* name : {"sound", "Sound", "SoundOff"}) {
    EXPECT_NE(engine::loadSprite(name), nullptr) << name;
  }
}

// --- Sounds ----------------------------------------------------------------------------------

TEST(Sounds, EverySoundFileDecodes) {
  auto files = filesIn("sounds", ".ogg");
  const auto wavs = filesIn("sounds", ".wav");
  // Both formats go through the same checks.
  files.insert(files.end(), wavs.begin(), wavs.end());
  ASSERT_FALSE(files.empty()) << "no sounds in " << assetPath("sounds");
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    auto clip = engine::loadAudioClip(file.string());
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_GT((*clip)->frameCount(), 0u);
    EXPECT_GE((*clip)->sampleRate, 8000);
    // These limits cover music.ogg too, so with the test below its length must lie between 30 and
    // 60 seconds.
    EXPECT_LE((*clip)->lengthSeconds(), 60.0);
  }
}

// The music loops all the time on menus; a jump between its last and first samples would tick
// once per loop.
TEST(Sounds, MusicIsLongAndLoopsWithoutAClick) {
  auto music = engine::loadAudioClip(assetPath("sounds/music.ogg"));
  ASSERT_TRUE(music) << music.error();
  const engine::AudioClip& clip = **music;
  EXPECT_GE(clip.lengthSeconds(), 30.0);
  // Samples are interleaved, one per channel in turn, so neighbours in time within a channel are
  // this far apart.
  const std::size_t channels = static_cast<std::size_t>(clip.channels);
  // Two samples per channel at least, so that steps is not empty when it is indexed below.
  ASSERT_GE(clip.samples.size(), 2 * channels);
  // What counts as a jump: well above the steps between neighbouring samples inside the music.
  std::vector<int> steps;
  // In stereo, sample 2 is compared with 0 and sample 3 with 1, never left with right.
  for (std::size_t i = channels; i < clip.samples.size(); ++i) {
    steps.push_back(std::abs(clip.samples[i] - clip.samples[i - channels]));
  }
  // Puts the 99th-percentile step in its sorted place without sorting the rest; the next line
  // relies on that. For 1000 steps this is index 990, with 990 values before it that are no
  // larger.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  const int typicalLoudStep = steps[steps.size() * 99 / 100];
  for (std::size_t c = 0; c < channels; ++c) {
    const int first = clip.samples[c];
    // The channel's sample in the last frame: with 10 stereo samples, indices 8 and 9.
    const int last = clip.samples[clip.samples.size() - channels + c];
    // The floor of 64 keeps very quiet music from failing on a tiny jump: a typical loud step of
    // 20 still allows 64, and one of 900 allows 900.
    EXPECT_LE(std::abs(first - last), std::max(64, typicalLoudStep))
        << "channel " << c << ": first sample " << first << ", last " << last;
  }
}

// --- Font ------------------------------------------------------------------------------------

// The font generator keeps printable ASCII and Latin-1 whatever the strings tables hold (names
// and numbers an author types); the tables' own letters are checked in strings_fit_test.cpp.
TEST(Font, GameFontHasEveryCharacterTheEngineDraws) {
  auto font = engine::loadFont("game");
  ASSERT_NE(font, nullptr);
  auto bytes = engine::readBinaryFile(font->path);
  ASSERT_TRUE(bytes) << bytes.error();
  // stb_truetype keeps a pointer into the font bytes, so bytes must outlive the glyph lookups.
  stbtt_fontinfo info{};
  ASSERT_TRUE(stbtt_InitFont(&info, bytes->data(), 0)) << font->path << " is not TrueType";
  std::string missing;
  for (int c = 0x20; c <= 0xFF; ++c) {
    // Skips 0x7F to 0x9F, the control codes between the two printable ranges.
    if (c > 0x7E && c < 0xA0) continue;
    char code[8];
    std::snprintf(code, sizeof code, "%04X", c);
    // Glyph index 0 means that the font has no glyph for the character. The gaps are gathered so
    // that one failure lists them all.
    if (stbtt_FindGlyphIndex(&info, c) == 0) missing += std::string(" U+") + code;
  }
  EXPECT_TRUE(missing.empty()) << "no glyph for" << missing;
}

}  // namespace
