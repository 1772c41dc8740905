#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Sprite.h"

namespace foundation {

// The game tables' table-full popup; its one button asks the game for
// another table.
class PopupRedirect : public platform::Component, public platform::SharedInstance<PopupRedirect> {
 public:
  using ChangeTableDelegate = std::function<void()>;
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;

  // The scene object "PopupRedirect"; the popup is its child
  // "PopupRedirectCanvas" with the button "btnChangeTable".
  static PopupRedirect& Create(platform::Scene& scene);

  platform::ui::Node* PopupRedirectCanvas = nullptr;
  platform::ui::Text* textMessage = nullptr;
  platform::ui::Text* textButton = nullptr;
  platform::ui::Image* ImgBgGradient = nullptr;
  platform::ui::Image* ImgBorder = nullptr;
  SpritePtr SpriteBgGradientBGT, SpriteBgGradientTPK, SpriteBgGradientDMQ, SpriteBgGradientDMS;
  SpritePtr SpriteBorderBGT, SpriteBorderTPK, SpriteBorderDMQ, SpriteBorderDMS;
  ChangeTableDelegate ChangeTableDelegateMethod;

  // A message shows the popup with it; "" hides it and keeps the last text.
  void Operate(const std::string& message);
  void OnClickChangeTable();
  void DeleteReference();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace foundation
