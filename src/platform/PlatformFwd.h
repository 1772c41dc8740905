#pragma once
// The platform classes a header names only by pointer or reference: the
// runtime, scenes and components, the socket, and the widgets screens are
// built from. A header that uses one whole includes its own header.

namespace platform {
class Component;
class Runtime;
class Scene;
class SocketIO;
}  // namespace platform

namespace platform::ui {
class Animator;
class AudioSource;
class Button;
class CanvasGroup;
class Dropdown;
class Image;
class InputField;
class Node;
class ParticleSystem;
class ScrollView;
class Slider;
class Text;
class Toggle;
class Tween;
}  // namespace platform::ui
