/*
 * Finds GPU objects by the address of their asset and creates them on first request. Each entry
 * shares ownership of its asset, which also lets releaseUnused() tell when the cache is the last
 * holder. Named textures and fonts stay owned by the Renderer's caches, so the Renderer must
 * outlive this object.
 */
#include "engine/render/frame_resources.h"

#include "engine/core/log.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/renderer.h"

namespace engine {

GpuResources::GpuResources(Renderer& renderer) : renderer_(renderer) {}
// Defaulted here because the header only forward-declares GpuMesh and Texture, and unique_ptr
// needs complete types to delete them.
GpuResources::~GpuResources() = default;

const GpuMesh* GpuResources::mesh(const std::shared_ptr<const MeshData>& data) {
  if (!data) return nullptr;
  auto found = meshes_.find(data.get());
  if (found == meshes_.end()) {
    MeshEntry entry{data, nullptr};
    auto uploaded = GpuMesh::upload(*data);
    if (uploaded) {
      entry.gpu = std::make_unique<GpuMesh>(std::move(*uploaded));
    } else {
      logError("render: mesh '" + data->name + "' not drawn: " + uploaded.error());
    }
    // A failed upload is kept as a null entry, so later requests neither retry nor log again.
    found = meshes_.emplace(data.get(), std::move(entry)).first;
  }
  return found->second.gpu.get();
}

const Texture* GpuResources::texture(const std::shared_ptr<const TextureAsset>& asset) {
  if (!asset) return nullptr;
  auto found = textures_.find(asset.get());
  if (found == textures_.end()) {
    TextureEntry entry{asset, nullptr, nullptr};
    if (!asset->rgba.empty()) {
      entry.owned = std::make_unique<Texture>(
          Texture::fromRgba(asset->rgba.data(), asset->width, asset->height));
      // Moving the entry into the map leaves this pointer valid, since the Texture itself stays
      // put on the heap.
      entry.texture = entry.owned.get();
    } else {
      entry.texture = &renderer_.textures().get(asset->resource);
    }
    found = textures_.emplace(asset.get(), std::move(entry)).first;
  }
  return found->second.texture;
}

const Font* GpuResources::font(const std::shared_ptr<const FontAsset>& asset) {
  if (!asset) return nullptr;
  auto found = fonts_.find(asset.get());
  if (found == fonts_.end()) {
    found =
        fonts_.emplace(asset.get(), FontEntry{asset, renderer_.fonts().getFile(asset->path)}).first;
  }
  return found->second.font;
}

void GpuResources::releaseUnused() {
  // A count of 1 is the entry's own reference. Erasing it destroys the GpuMesh, so pointers
  // returned for it earlier must no longer be used.
  std::erase_if(meshes_, [](const auto& e) { return e.second.data.use_count() == 1; });
  std::erase_if(textures_, [](const auto& e) { return e.second.asset.use_count() == 1; });
  std::erase_if(fonts_, [](const auto& e) { return e.second.asset.use_count() == 1; });
}

}  // namespace engine
