// Where components live: packed one after another in large blocks, in the order they are made,
// instead of scattered over the heap between their objects, names and lists. The frame calls
// components in the order they were made, so it reads this memory front to back; on the heap a
// small component sat about every 512 bytes, and ten thousand of them no longer stayed in cache.
#pragma once
#include <cstddef>

namespace engine::componentMemory {

// Memory for one component of `size` bytes, aligned as the heap aligns.
void* allocate(std::size_t size);
// Takes back what allocate gave for the same size. Freed places of a size are handed out again
// lowest address first, so a scene built where another one was still lies in creation order.
void release(void* place, std::size_t size) noexcept;

}  // namespace engine::componentMemory
