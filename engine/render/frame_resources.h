// Frame resources: the GPU objects a scene's draw items point to, made once per asset.
//
// FrameResources is what the scene frame builder asks for a mesh, texture or font; GpuResources
// answers from a Renderer (uploading each MeshData once, loading textures through the
// renderer's texture cache by resource name and images held in memory as textures of their
// own, fonts through its font cache by file). Entries hold their asset, so an address is never
// reused for another while cached; releaseUnused() drops those nothing else holds any more (the
// render system calls it when the scene changes). Needs a current GL context.
//
// Errors: a mesh the GPU cannot take is logged once, naming it, and yields null (not drawn);
// a texture file that fails shows the texture cache's magenta; a font that fails yields null.
#pragma once
#include <memory>
#include <unordered_map>

#include "engine/render/mesh_data.h"
#include "engine/render/scene_components.h"

namespace engine {

class GpuMesh;
class Texture;
class Font;
class Renderer;

class FrameResources {
 public:
  virtual ~FrameResources() = default;
  virtual const GpuMesh* mesh(const std::shared_ptr<const MeshData>& data) = 0;
  virtual const Texture* texture(const std::shared_ptr<const TextureAsset>& asset) = 0;
  virtual const Font* font(const std::shared_ptr<const FontAsset>& asset) = 0;
};

class GpuResources : public FrameResources {
 public:
  explicit GpuResources(Renderer& renderer);
  ~GpuResources() override;

  const GpuMesh* mesh(const std::shared_ptr<const MeshData>& data) override;
  const Texture* texture(const std::shared_ptr<const TextureAsset>& asset) override;
  const Font* font(const std::shared_ptr<const FontAsset>& asset) override;
  void releaseUnused();
  std::size_t meshCount() const { return meshes_.size(); }

 private:
  struct MeshEntry {
    std::shared_ptr<const MeshData> data;
    std::unique_ptr<GpuMesh> gpu;  // null: the upload failed
  };
  struct TextureEntry {
    std::shared_ptr<const TextureAsset> asset;
    const Texture* texture = nullptr;
    std::unique_ptr<Texture> owned;  // for images held in memory
  };
  struct FontEntry {
    std::shared_ptr<const FontAsset> asset;
    const Font* font = nullptr;
  };

  Renderer& renderer_;
  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  std::unordered_map<const TextureAsset*, TextureEntry> textures_;
  std::unordered_map<const FontAsset*, FontEntry> fonts_;
};

}  // namespace engine
