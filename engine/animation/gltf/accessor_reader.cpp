/*
 * Turns one glTF accessor, named by its index in a parsed Document, into a flat array of floats or
 * unsigned integers. The control path runs from the accessor's types (layoutOf) to its base values
 * (readDense) and then to the sparse replacements written over them (applySparse), with a
 * converter passed down that decodes one component. Before a pointer into a buffer is formed, the
 * view is checked against its buffer and the element run against its view, so the copying loops do
 * no bounds checks of their own. Problems end in fail with a message that names the accessor and
 * its use.
 */
#include "engine/animation/gltf/accessor_reader.h"

#include <algorithm>
#include <cstring>

namespace engine::gltf {
namespace {

// An accessor with no buffer view is all zeros; this caps what a hostile count can allocate.
constexpr std::size_t kMaxZeroElements = std::size_t{1} << 24;

// Zero is the signal for an unsupported type. layoutOf turns it into an error, which matters later
// because sizes from here are used as strides and elementBytes divides by the stride.
std::size_t componentSize(int componentType) {
  switch (componentType) {
    case kComponentByte:
    case kComponentUnsignedByte:
      return 1;
    case kComponentShort:
    case kComponentUnsignedShort:
      return 2;
    case kComponentUnsignedInt:
    case kComponentFloat:
      return 4;
    default:
      return 0;  // INT, DOUBLE and anything else glTF 2.0 does not allow
  }
}

// Zero again means unknown. Matrices count all their cells, so a MAT3 of floats is 9 components
// and 36 bytes.
int componentsOf(int type) {
  switch (type) {
    case kTypeScalar:
      return 1;
    case kTypeVec2:
      return 2;
    case kTypeVec3:
      return 3;
    case kTypeVec4:
    case kTypeMat2:
      return 4;
    case kTypeMat3:
      return 9;
    case kTypeMat4:
      return 16;
    default:
      return 0;
  }
}

bool isMatrix(int type) {
  return type == kTypeMat2 || type == kTypeMat3 || type == kTypeMat4;
}

std::string range(std::uint64_t begin, std::uint64_t end) {
  return std::to_string(begin) + ".." + std::to_string(end);
}

// A buffer view's bytes, after checking that the view lies inside its buffer.
struct ViewBytes {
  // Points into the Document's buffer and owns nothing, so the Document must outlive it unchanged.
  const std::uint8_t* data;
  std::uint64_t length;
  std::string name;
};

// Bounds are checked outermost first: the view index, then the buffer index, then the byte range.
// A negative index has to be caught before the cast to size_t, which would turn it into a huge
// number.
ViewBytes checkedView(const Document& model, int viewIndex, const std::string& what) {
  if (viewIndex < 0 || static_cast<std::size_t>(viewIndex) >= model.bufferViews.size()) {
    fail(what + " refers to buffer view " + std::to_string(viewIndex) + ", which does not exist");
  }
  const doc::BufferView& view = model.bufferViews[static_cast<std::size_t>(viewIndex)];
  std::string name = describe("buffer view", static_cast<std::size_t>(viewIndex), view.name);
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
    fail(name + " refers to buffer " + std::to_string(view.buffer) + ", which does not exist");
  }
  const doc::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
  const std::uint64_t begin = view.byteOffset, length = view.byteLength;
  // The sum begin + length could wrap around in 64 bits, so the length is compared with what
  // remains after begin. The first test keeps that subtraction from going below zero. With a
  // buffer of 100 bytes and begin 90, a length of 10 passes and 11 fails.
  if (begin > buffer.data.size() || length > buffer.data.size() - begin) {
    fail(name + " (bytes " + range(begin, begin + length) + ") runs past the end of buffer " +
         std::to_string(view.buffer) + " (" + std::to_string(buffer.data.size()) + " bytes)");
  }
  return {buffer.data.data() + begin, length, std::move(name)};
}

// Start of `count` elements of `elementSize` bytes, `stride` apart, from `offset` in the view.
const std::uint8_t* elementBytes(const ViewBytes& view, std::uint64_t offset, std::uint64_t count,
                                 std::uint64_t elementSize, std::uint64_t stride,
                                 const std::string& what) {
  // With no elements nothing will be read, so the offset is not checked. Going on would also make
  // count - 1 wrap to the largest value.
  if (count == 0) return view.data;
  const std::uint64_t available = offset <= view.length ? view.length - offset : 0;
  // (count - 1) * stride + elementSize <= available, written so that it cannot overflow.
  const bool fits = offset <= view.length && elementSize <= available &&
                    count - 1 <= (available - elementSize) / stride;
  // The last element needs its own bytes but no stride padding after it. In a view of 100 bytes,
  // from offset 4 with 12-byte elements 20 apart, 96 bytes are available and (96 - 12) / 20 is 4,
  // so 5 elements fit, the last ending at byte 96; a sixth fails.
  if (!fits) {
    fail(what + " is out of range: " + std::to_string(count) + " elements of " +
         std::to_string(elementSize) + " bytes from byte " + std::to_string(offset) +
         " do not fit in " + view.name + ", which has " + std::to_string(view.length) + " bytes");
  }
  return view.data + offset;
}

// Decodes one component. The bytes are copied with memcpy because an element may start at an
// address not aligned for its type. The component type must have passed layoutOf, since the
// default case takes whatever is left as a float.
float toFloat(const std::uint8_t* p, int componentType, bool normalized) {
  switch (componentType) {
    case kComponentByte: {
      std::int8_t v;
      std::memcpy(&v, p, 1);
      // The signed range has one more negative value than positive: -128 / 127 is about -1.008, so
      // it is clamped to -1. The 16-bit case below does the same for -32768.
      return normalized ? std::max(v / 127.0f, -1.0f) : float(v);
    }
    case kComponentUnsignedByte:
      return normalized ? *p / 255.0f : float(*p);
    case kComponentShort: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0f, -1.0f) : float(v);
    }
    case kComponentUnsignedShort: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0f : float(v);
    }
    // The normalized flag has no effect on 32-bit integers. Values above 2^24 may be rounded, as a
    // float has 24 bits of precision.
    case kComponentUnsignedInt: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return float(v);
    }
    default: {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

// Callers check isUnsignedInteger first; another type would land in the default case and be read
// as four raw bytes.
std::uint32_t toUnsigned(const std::uint8_t* p, int componentType) {
  switch (componentType) {
    case kComponentUnsignedByte:
      return *p;
    case kComponentUnsignedShort: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    default: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

bool isUnsignedInteger(int componentType) {
  return componentType == kComponentUnsignedByte || componentType == kComponentUnsignedShort ||
         componentType == kComponentUnsignedInt;
}

// What an accessor holds, checked: a known component type and element type.
struct Layout {
  // Refers to the accessor inside the Document, so a Layout must not outlive it.
  const doc::Accessor& accessor;
  std::string name;  // for messages: "<what>: accessor 3"
  std::size_t componentSize;
  std::size_t components;
  std::size_t elementSize;
};

// Everything that follows relies on the sizes made here being nonzero. For a VEC3 of floats they
// are componentSize 4, components 3 and elementSize 12.
Layout layoutOf(const Document& model, int index, const std::string& what) {
  if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
    fail(what + " refers to accessor " + std::to_string(index) + ", which does not exist");
  }
  const doc::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
  std::string name =
      what + ": " + describe("accessor", static_cast<std::size_t>(index), accessor.name);
  const std::size_t size = componentSize(accessor.componentType);
  if (size == 0) {
    fail(name + " has unsupported component type " + std::to_string(accessor.componentType));
  }
  const int components = componentsOf(accessor.type);
  if (components == 0) fail(name + " has unknown type " + std::to_string(accessor.type));
  // Byte and short matrices pad their columns; no file of ours needs them.
  if (isMatrix(accessor.type) && size != 4) fail(name + " is a matrix of 1- or 2-byte components");
  const auto n = static_cast<std::size_t>(components);
  return {accessor, std::move(name), size, n, size * n};
}

// The base values: from the buffer view, or zeros when there is none.
template <class T, class Convert>
std::vector<T> readDense(const Document& model, const Layout& layout, Convert convert) {
  // The result holds count * components values, element after element, whatever the stride in the
  // file was. applySparse indexes it by that same rule.
  const doc::Accessor& accessor = layout.accessor;
  if (accessor.bufferView < 0) {
    // With a buffer view, the bytes present limit the count. Here nothing else does, so the count
    // is checked before the allocation.
    if (accessor.count > kMaxZeroElements) {
      fail(layout.name + " has no buffer view and " + std::to_string(accessor.count) + " elements");
    }
    return std::vector<T>(accessor.count * layout.components, T{});
  }
  const ViewBytes view = checkedView(model, accessor.bufferView, layout.name);
  const std::size_t viewStride =
      model.bufferViews[static_cast<std::size_t>(accessor.bufferView)].byteStride;
  // A stride of 0 means the view gave none and the elements are packed tightly. An explicit stride
  // lets several attributes share one view: with 12-byte positions and a stride of 32, element 2
  // starts 64 bytes after element 0.
  const std::size_t stride = viewStride ? viewStride : layout.elementSize;
  if (stride < layout.elementSize) {
    fail(layout.name + " has elements of " + std::to_string(layout.elementSize) +
         " bytes but a stride of " + std::to_string(stride));
  }
  // The range check comes before the allocation below, so a count larger than the view can hold
  // fails without reserving memory for it.
  const std::uint8_t* bytes = elementBytes(view, accessor.byteOffset, accessor.count,
                                           layout.elementSize, stride, layout.name);
  std::vector<T> values(accessor.count * layout.components);
  for (std::size_t i = 0; i < accessor.count; ++i) {
    const std::uint8_t* element = bytes + i * stride;
    for (std::size_t c = 0; c < layout.components; ++c) {
      values[i * layout.components + c] =
          convert(element + c * layout.componentSize, accessor.componentType, accessor.normalized);
    }
  }
  return values;
}

// Sparse accessors replace some elements: a list of element indices and their new values.
template <class T, class Convert>
void applySparse(const Document& model, const Layout& layout, Convert convert,
                 std::vector<T>& values) {
  // Must run after readDense, as it overwrites elements in `values`. The replacements have the
  // accessor's own component and element type, while the indices carry a type of their own.
  const doc::Accessor& accessor = layout.accessor;
  const auto& sparse = accessor.sparse;
  const std::string name = layout.name + " sparse";
  if (sparse.count > accessor.count) {
    fail(name + " count " + std::to_string(sparse.count) + " is not within 0.." +
         std::to_string(accessor.count));
  }
  if (!isUnsignedInteger(sparse.indices.componentType)) {
    fail(name + " indices have unsupported component type " +
         std::to_string(sparse.indices.componentType));
  }
  const std::size_t indexSize = componentSize(sparse.indices.componentType);
  const auto n = static_cast<std::size_t>(sparse.count);
  const std::string indicesName = name + " indices", valuesName = name + " values";
  // Indices and replacements are read tightly packed, so the element size is passed as the stride
  // and a byteStride on their views is not consulted.
  const std::uint8_t* indices =
      elementBytes(checkedView(model, sparse.indices.bufferView, indicesName),
                   sparse.indices.byteOffset, n, indexSize, indexSize, indicesName);
  const std::uint8_t* replacements =
      elementBytes(checkedView(model, sparse.values.bufferView, valuesName),
                   sparse.values.byteOffset, n, layout.elementSize, layout.elementSize, valuesName);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t target = toUnsigned(indices + i * indexSize, sparse.indices.componentType);
    // The index comes from the file and is about to address `values`, so it is checked against the
    // element count first. The order of the indices is not checked; if one is repeated, the later
    // replacement stays.
    if (target >= accessor.count) {
      fail(name + " index " + std::to_string(target) + " is beyond its " +
           std::to_string(accessor.count) + " elements");
    }
    const std::uint8_t* element = replacements + i * layout.elementSize;
    for (std::size_t c = 0; c < layout.components; ++c) {
      // A whole element is replaced, not single components: with 3 components, target 5 overwrites
      // values 15 to 17.
      values[target * layout.components + c] =
          convert(element + c * layout.componentSize, accessor.componentType, accessor.normalized);
    }
  }
}

// Reads every component through `convert(bytes, componentType, normalized)`.
template <class T, class Convert>
AccessorData<T> readAccessor(const Document& model, int index, const std::string& what,
                             Convert convert) {
  // The layout comes first because both later steps trust its sizes. The sparse step runs for
  // accessors without a buffer view too, and then patches the zeros.
  const Layout layout = layoutOf(model, index, what);
  AccessorData<T> out;
  out.components = static_cast<int>(layout.components);
  out.count = layout.accessor.count;
  out.values = readDense<T>(model, layout, convert);
  if (layout.accessor.sparse.isSparse) applySparse(model, layout, convert, out.values);
  return out;
}

}  // namespace

AccessorData<float> readFloats(const Document& model, int accessor, const std::string& what) {
  return readAccessor<float>(model, accessor, what, toFloat);
}

AccessorData<std::uint32_t> readUnsigned(const Document& model, int accessor,
                                         const std::string& what) {
  // The type is checked here because toUnsigned would read signed or float bytes as if they were
  // unsigned. A bad accessor index is let through on purpose: layoutOf reports it with its own
  // message.
  if (accessor >= 0 && static_cast<std::size_t>(accessor) < model.accessors.size()) {
    const int type = model.accessors[static_cast<std::size_t>(accessor)].componentType;
    if (!isUnsignedInteger(type)) {
      fail(what + ": accessor " + std::to_string(accessor) + " has component type " +
           std::to_string(type) + ", expected an unsigned integer type");
    }
  }
  return readAccessor<std::uint32_t>(
      model, accessor, what,
      [](const std::uint8_t* p, int type, bool) { return toUnsigned(p, type); });
}

// The accessor index serves the message alone. Callers use this after reading, before they index
// the values with a fixed number of components.
void requireComponents(int actual, int expected, int accessor, const std::string& what) {
  if (actual != expected) {
    fail(what + ": accessor " + std::to_string(accessor) + " has " + std::to_string(actual) +
         " components per element, expected " + std::to_string(expected));
  }
}

}  // namespace engine::gltf
