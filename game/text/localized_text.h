// LocalizedText: sets the TextLabel of its object to the current language's text of `key`
// when the scene starts and again whenever the language changes.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace game {

class LocalizedText : public engine::Component {
 public:
  std::string key;

  void onStart() override;
  void onFrame() override;

 private:
  friend void registerTextTypes();
  int shownRevision_ = -1;
};

}  // namespace game
