// HorseshoeCounter: free mode's count of golden horseshoes found, "N/10", written to its
// `Text` whenever the stored count changes (so it is right from the first frame, and a find
// shows in the frame it is stored).
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/scene_components.h"

namespace game {

void registerUiTypes();

class HorseshoeCounter : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> Text;

  void onFrame() override;

 private:
  friend void registerUiTypes();
  std::int32_t shown = -1;  // the count on the label; -1 before the first frame
};

}  // namespace game
