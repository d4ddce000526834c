// What the GL driver in use is known to do, where that changes how best to feed it. Each needs a
// current GL context.
#pragma once

namespace engine {

// Mesa's llvmpipe sets up each triangle on the thread that draws it but shades only once the
// work is flushed, on its own threads: work flushed early is shaded while the rest is set up.
bool shadesOnlyWhenFlushed();

}  // namespace engine
