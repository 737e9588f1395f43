#pragma once

namespace engine {

// A texture a render backend made and owns until it is destroyed through the same backend.
// `native` is the backend's own object (an SDL_Texture for the SDL backend).
struct Texture {
    int width = 0;
    int height = 0;
    void* native = nullptr;
};

}  // namespace engine
