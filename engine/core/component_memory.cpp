#include "engine/core/component_memory.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace engine::componentMemory {
namespace {

constexpr std::size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
// Bigger components are rare; they come from the heap.
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct Blocks {
  std::vector<std::unique_ptr<std::byte[]>> blocks;
  std::byte* next = nullptr;  // the unused end of the newest block
  std::size_t left = 0;
  // The freed places of each size, as heaps with the lowest address on top.
  std::array<std::vector<std::byte*>, kLargest / kGrain> freed;
};

// Never destroyed: a component of a static object may go after any static of this file.
Blocks& blocks() {
  static Blocks* const all = new Blocks;
  return *all;
}

std::size_t rounded(std::size_t size) {
  return (size + kGrain - 1) / kGrain * kGrain;
}

std::vector<std::byte*>& freedOf(Blocks& b, std::size_t bytes) {
  return b.freed[bytes / kGrain - 1];
}

}  // namespace

void* allocate(std::size_t size) {
  const std::size_t bytes = rounded(size);
  if (bytes > kLargest) return ::operator new(size);
  Blocks& b = blocks();
  std::vector<std::byte*>& freed = freedOf(b, bytes);
  std::byte* place;
  if (!freed.empty()) {
    std::pop_heap(freed.begin(), freed.end(), std::greater<>());
    place = freed.back();
    freed.pop_back();
  } else {
    if (b.left < bytes) {
      b.blocks.emplace_back(new std::byte[kBlockBytes]);
      b.next = b.blocks.back().get();
      b.left = kBlockBytes;
      // The sanitizer build reports reads of places not handed out, or handed back.
      ASAN_POISON_MEMORY_REGION(b.next, kBlockBytes);
    }
    place = b.next;
    b.next += bytes;
    b.left -= bytes;
  }
  ASAN_UNPOISON_MEMORY_REGION(place, size);
  return place;
}

void release(void* place, std::size_t size) noexcept {
  const std::size_t bytes = rounded(size);
  if (bytes > kLargest) {
    ::operator delete(place);
    return;
  }
  ASAN_POISON_MEMORY_REGION(place, bytes);
  std::vector<std::byte*>& freed = freedOf(blocks(), bytes);
  freed.push_back(static_cast<std::byte*>(place));
  std::push_heap(freed.begin(), freed.end(), std::greater<>());
}

}  // namespace engine::componentMemory
