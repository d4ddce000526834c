/*
 * Hands the interface components to the engine's type registry, one registerType chain for each
 * class, under a string equal to the class name. A chain sorts the members it lists into fields
 * and state, and can add methods to be reached by name. The class definitions come in through
 * ui.h.
 */
#include "engine/core/registry.h"
#include "game/ui/ui.h"

namespace game {

// Classes with private members to register name this function as a friend, as
// MultiresolutionObject does, so moving a chain into another function would lose that access.
void registerUiTypes() {
  engine::registerType<DialogButton>("DialogButton")
      .field("texture1", &DialogButton::texture1)
      .field("texture2", &DialogButton::texture2)
      .field("hasTexture", &DialogButton::hasTexture)
      .field("cam", &DialogButton::cam)
      .field("offsetX", &DialogButton::offsetX)
      .field("offsetY", &DialogButton::offsetY)
      .field("Tagging", &DialogButton::Tagging)
      .field("MultiresPosition", &DialogButton::MultiresPosition)
      .field("MultiresScale", &DialogButton::MultiresScale)
      .field("DefaultScreenHeight", &DialogButton::DefaultScreenHeight)
      .field("DefaultScreenWidth", &DialogButton::DefaultScreenWidth)
      .state("isTouchDown", &DialogButton::isTouchDown)
      .state("isActive", &DialogButton::isActive)
      .state("disabled", &DialogButton::disabled)
      .state("selected", &DialogButton::selected)
      .state("px", &DialogButton::px)
      .state("py", &DialogButton::py);
  engine::registerType<HorseshoeCounter>("HorseshoeCounter")
      .field("Text", &HorseshoeCounter::Text)
      .state("shown", &HorseshoeCounter::shown);
  // The component's onStart reads these: isBackground set to true skips both switches and the
  // reference size, and an empty camera is replaced by the main one.
  engine::registerType<MultiResGameObject>("MultiResGameObject")
      .field("MultiresPosition", &MultiResGameObject::MultiresPosition)
      .field("MultiresScale", &MultiResGameObject::MultiresScale)
      .field("camera", &MultiResGameObject::camera)
      .field("DefaultScreenWidth", &MultiResGameObject::DefaultScreenWidth)
      .field("DefaultScreenHeight", &MultiResGameObject::DefaultScreenHeight)
      .field("isBackground", &MultiResGameObject::isBackground)
      .method("ResizeSpriteToScreen", &MultiResGameObject::ResizeSpriteToScreen);
  // texture is private and filled by onStart, so it is listed as state, not as a field.
  engine::registerType<MultiresolutionObject>("MultiresolutionObject")
      .state("texture", &MultiresolutionObject::texture);
  engine::registerType<CarrotPointer>("CarrotPointer")
      .field("MainCamera", &CarrotPointer::MainCamera)
      .field("HudCamera", &CarrotPointer::HudCamera)
      .field("Player", &CarrotPointer::Player)
      .field("edgeMargin", &CarrotPointer::edgeMargin)
      .field("viewDistance", &CarrotPointer::viewDistance)
      .state("arrow", &CarrotPointer::arrow);
  engine::registerType<CountBump>("CountBump")
      .field("grow", &CountBump::grow)
      .field("seconds", &CountBump::seconds)
      .state("shown", &CountBump::shown)
      .state("rest", &CountBump::rest);
}

}  // namespace game
