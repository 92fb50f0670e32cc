#pragma once
// The framework's shared images. The tree image list holds, among the framework's own
// images, the three check states that pages draw a control tree with:
//   16 on, 17 partly on (a parent whose children differ), 18 off.
namespace vcl {
class TImageList;
}

namespace Resmodule {

constexpr int kTreeImageOn = 16;
constexpr int kTreeImagePartly = 17;
constexpr int kTreeImageOff = 18;

// The tree image list, filled at its first use (a GUI application must exist then)
// and kept for the life of the library.
vcl::TImageList* TreeImages();

} // namespace Resmodule
