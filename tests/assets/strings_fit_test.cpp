// Every text of every language can be drawn and fits its plate: each character of the strings
// tables has a glyph in the game's font, and each label of the scenes, in each language, is no
// wider than the room its scene gives it (maxWidth), at its authored size. The interface
// stretches each plate with its label, so what fits on the reference screen fits on every
// shape.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "game/text/text.h"

namespace assets_test {
namespace {

using nlohmann::json;

const engine::FontAtlas& gameFont() {
  static const engine::FontAtlas atlas = [] {
    auto loaded = engine::FontAtlas::loadFile(engine::assetPath("fonts/game.ttf"));
    if (!loaded) ADD_FAILURE() << loaded.error();
    return loaded ? std::move(*loaded) : engine::FontAtlas{};
  }();
  return atlas;
}

std::vector<game::StringsTable> allTables() {
  std::vector<game::StringsTable> tables;
  for (int i = 0; i < static_cast<int>(game::kLanguageCodes.size()); ++i) {
    auto table = game::readStringsTable(game::stringsTablePath(i));
    EXPECT_TRUE(table) << table.error();
    tables.push_back(table ? *table : game::StringsTable{});
  }
  return tables;
}

std::u32string codePointsOf(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out += c;
    i += length;
  }
  return out;
}

TEST(StringsFont, EveryCharacterOfEveryTableHasAGlyph) {
  const engine::FontAtlas& font = gameFont();
  const auto tables = allTables();
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    for (const auto& [key, text] : tables[i]) {
      for (const char32_t c : codePointsOf(text)) {
        if (font.has(c)) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        missing.push_back(std::string(game::kLanguageCodes[i]) + " \"" + key + "\": " + code);
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// The texts a label can show: its key's in every language, or for the labels the game fills
// in, the widest values they take (30 carrots, the relaxed timer's longest clock, a best time).
struct Shown {
  std::string key;
  std::vector<std::pair<std::string, std::string>> values;
};

std::vector<Shown> textsOf(const json& object) {
  for (const json& c : object.value("components", json::array())) {
    if (c.value("type", "") == "LocalizedText") return {{c.value("key", ""), {}}};
  }
  const std::string name = object.value("name", "");
  if (name == "Goal") return {{"goal", {{"count", "30"}}}};
  if (name == "Time") return {{"within", {{"time", "02:08"}}}};
  if (name == "Message") return {{"found_carrots", {}}, {"new_best", {{"seconds", "88.8"}}}};
  return {};
}

std::string filled(std::string text, const Shown& shown) {
  for (const auto& [name, value] : shown.values) {
    const std::string mark = "{" + name + "}";
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  }
  return text;
}

void visitLabels(const json& object, const std::string& path,
                 const std::function<void(const json&, const json&, const std::string&)>& visit) {
  const std::string here = path + "/" + object.value("name", "?");
  for (const json& c : object.value("components", json::array())) {
    if (c.value("type", "") == "TextLabel") visit(object, c, here);
  }
  for (const json& child : object.value("children", json::array())) {
    visitLabels(child, here, visit);
  }
}

TEST(StringsFit, EveryLabelFitsItsRoomInEveryLanguage) {
  const engine::FontAtlas& font = gameFont();
  const auto tables = allTables();
  // The same dialog is in every level: each problem once, named by its first scene.
  std::map<std::string, std::string> problems;
  int measured = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::assetPath("scenes"))) {
    auto text = engine::readTextFile(entry.path().string());
    ASSERT_TRUE(text) << text.error();
    auto doc = engine::parseJsonText(*text);
    ASSERT_TRUE(doc) << entry.path() << ": " << doc.error();
    const std::string scene = entry.path().stem().string();
    for (const json& root : doc->value("objects", json::array())) {
      visitLabels(root, scene, [&](const json& object, const json& label, const std::string& path) {
        const std::vector<Shown> shown = textsOf(object);
        const float room = label.value("maxWidth", 0.0f);
        if (shown.empty()) return;
        if (room <= 0.0f) {
          problems.emplace(path.substr(path.find('/')),
                           path + ": a translated label with no room (maxWidth)");
          return;
        }
        const float size = label.value("characterSize", 0.1f);
        std::vector<engine::GlyphQuad> quads;
        for (std::size_t i = 0; i < tables.size(); ++i) {
          for (const Shown& s : shown) {
            const auto found = tables[i].find(s.key);
            if (found == tables[i].end()) continue;  // the tables' own test names it
            const std::string line = filled(found->second, s);
            const engine::TextBounds box = engine::layoutText(
                font, line, {size, 1.0f, engine::TextAnchor::MiddleCenter}, quads);
            ++measured;
            const float width = box.max.x - box.min.x;
            if (width > room) {
              char numbers[64];
              std::snprintf(numbers, sizeof numbers, " is %.2f wide, room %.2f",
                            static_cast<double>(width), static_cast<double>(room));
              const std::string language(game::kLanguageCodes[i]);
              problems.emplace(path.substr(path.find('/')) + " " + language,
                               path + " " + language + " \"" + line + "\"" + numbers);
            }
          }
        }
      });
    }
  }
  std::string listed;
  for (const auto& [where, problem] : problems) listed += "\n  " + problem;
  EXPECT_TRUE(problems.empty()) << problems.size() << " labels do not fit:" << listed;
  EXPECT_GT(measured, 0);
}

}  // namespace
}  // namespace assets_test
