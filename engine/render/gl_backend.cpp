// The OpenGL 3.3 core / WebGL2 backend: executes a FramePlan.
//
// Index
//   - GL headers and small RAII wrappers
//   - shader programs
//   - render targets (scene image, render textures)
//   - GlBackend: meshes, atlas pages, passes, instanced and dynamic draws, post-process, UI
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
// This must be defined before the header is included: glcorearb.h then declares the GL entry
// points as ordinary functions to link against, and without it gives just their pointer types.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include "engine/render/render_backend.h"
#include "engine/render/shaders.h"

namespace sw {

namespace {

// ---- small RAII wrappers ----------------------------------------------------------------------

struct GlName {
    // Zero means nothing is owned, since GL never hands out 0 as a generated name. Whatever
    // destroys or resets a non-zero one needs the GL context to be current on that thread.
    GLuint id = 0;
    void (*release)(GLuint) = nullptr;
    GlName() = default;
    GlName(GLuint i, void (*r)(GLuint)) : id(i), release(r) {}
    // The source is zeroed so that its destructor deletes nothing; otherwise the same GL name
    // would be deleted twice, perhaps after GL had given it to a new object.
    GlName(GlName&& o) noexcept : id(o.id), release(o.release) { o.id = 0; }
    GlName& operator=(GlName&& o) noexcept {
        // Without this test a self-move would delete the object and then keep 0, losing the
        // resource.
        if (this != &o) {
            reset();
            id = o.id;
            release = o.release;
            o.id = 0;
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { reset(); }
    void reset() {
        if (id && release) release(id);
        id = 0;
    }
};

// The lambda captures nothing, so it converts to the plain function pointer that GlName stores.
// The other make functions follow the same pattern, each with its matching delete call.
GlName makeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return {id, [](GLuint i) { glDeleteBuffers(1, &i); }};
}
GlName makeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return {id, [](GLuint i) { glDeleteVertexArrays(1, &i); }};
}
GlName makeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return {id, [](GLuint i) { glDeleteTextures(1, &i); }};
}
GlName makeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return {id, [](GLuint i) { glDeleteFramebuffers(1, &i); }};
}
GlName makeRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return {id, [](GLuint i) { glDeleteRenderbuffers(1, &i); }};
}

// ---- shader programs --------------------------------------------------------------------------

constexpr const char* kVersionEs = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#ifndef __EMSCRIPTEN__
constexpr const char* kVersionCore = "#version 330 core\n";
#endif

// The shaders' first line: GLSL ES on WebGL2 and any OpenGL ES context, GLSL 3.30 otherwise.
const char* versionLine() {
#ifdef __EMSCRIPTEN__
    return kVersionEs;
#else
    // glGetString returns null when no context is current, which the next line turns into the
    // desktop version line. The rfind from position 0 tests the prefix alone: "OpenGL ES 3.2"
    // picks the ES line, while a string starting with "3.3" picks the core one.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::string_view(version).rfind("OpenGL ES", 0) == 0 ? kVersionEs : kVersionCore;
#endif
}

// Returns 0 on failure and appends the defines and the compiler's log to `error`, so messages from
// several shaders can collect in one string.
GLuint compile(GLenum type, const std::string& defines, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(type);
    // GLSL requires #version ahead of everything but comments and blank space, so the version line
    // leads. The defines come next so that the body's conditionals see them. GL joins the three
    // strings as one source, and the null length array marks them as zero-terminated.
    const char* parts[] = {versionLine(), defines.c_str(), body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error += std::string("shader compile failed (") + defines + "): " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

struct Program {
    GlName program;
    std::map<std::string, GLint, std::less<>> uniforms;

    // Both stages are compiled before either result is tested, so one call reports the errors of
    // both shaders. On success the program owns the linked result, and `at` can look up its
    // uniforms.
    bool build(const std::string& defines, const char* vs, const char* fs, std::string& error) {
        const GLuint v = compile(GL_VERTEX_SHADER, defines, vs, error);
        const GLuint f = compile(GL_FRAGMENT_SHADER, defines, fs, error);
        if (!v || !f) return false;
        program = {glCreateProgram(), [](GLuint i) { glDeleteProgram(i); }};
        glAttachShader(program.id, v);
        glAttachShader(program.id, f);
        glLinkProgram(program.id);
        // Deleting an attached shader just marks it; GL frees it when the program goes. That
        // leaves the program as the single object to own.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
            error += std::string("shader link failed: ") + log;
            return false;
        }
        return true;
    }
    // Looks a uniform up once and remembers it, which avoids a driver query per draw. A missing
    // uniform is cached as -1, and GL silently ignores writes to -1, so callers may set names that
    // a shader variant has compiled out.
    GLint at(std::string_view name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        const GLint loc = glGetUniformLocation(program.id, std::string(name).c_str());
        uniforms.emplace(std::string(name), loc);
        return loc;
    }
    // The set overloads write to whichever program is current, not to this one by itself, so
    // glUseProgram must come first. GL_FALSE means no transpose: the first four floats of data()
    // become the first column.
    void set(std::string_view name, const Mat4& m) { glUniformMatrix4fv(at(name), 1, GL_FALSE, m.data()); }
    void set(std::string_view name, Vec3 v) { glUniform3f(at(name), v.x, v.y, v.z); }
    void set(std::string_view name, Color c) { glUniform4f(at(name), c.r, c.g, c.b, c.a); }
    void set(std::string_view name, Vec4 v) { glUniform4f(at(name), v.x, v.y, v.z, v.w); }
    void set(std::string_view name, float v) { glUniform1f(at(name), v); }
    // Sampler uniforms also go through this overload; their value is a texture unit number, not a
    // texture name.
    void set(std::string_view name, int v) { glUniform1i(at(name), v); }
};

// Fills the bound buffer with a vector's contents. An empty one sends no pointer: the browser's
// GL reads a zero length with a pointer as "the rest of the memory", tens of megabytes.
template <class T>
void bufferFrom(GLenum target, const std::vector<T>& items, GLenum usage) {
    // This replaces the buffer's whole store under the same name, so vertex arrays that already
    // point at the buffer stay valid after each refill.
    glBufferData(target, GLsizeiptr(items.size() * sizeof(T)), items.empty() ? nullptr : items.data(), usage);
}

// ---- render targets ---------------------------------------------------------------------------

struct Target {
    GlName framebuffer, color, depth;
    int width = 0, height = 0;

    // Rebuilds all three objects when the size changes and otherwise returns at once. A rebuild
    // leaves the new framebuffer bound but the early return binds nothing, so callers bind it
    // themselves. New contents are undefined until the first clear.
    void ensure(int w, int h) {
        if (w == width && h == height && framebuffer.id) return;
        width = w;
        height = h;
        color = makeTexture();
        glBindTexture(GL_TEXTURE_2D, color.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mipmaps. This texture has just level 0, so without
        // this setting it would be incomplete and could not be sampled. Linear filtering also
        // smooths the scene image when it is smaller than the screen.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        depth = makeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, depth.id);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        framebuffer = makeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.id, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.id);
    }
};

// ---- the backend ------------------------------------------------------------------------------

struct GpuMesh {
    // The vertex array remembers the attribute layout and the index buffer, so a draw binds this
    // one object and then redirects the per-instance attributes.
    GlName vao, vertices, indices;
    GLsizei indexCount = 0;
};

// The GPU copy of one atlas page. `version` is the atlas version last uploaded; syncAtlas compares
// it with the page's current version to decide whether to send anything.
struct AtlasPage {
    GlName texture;
    std::uint64_t version = 0;
};

// Owns the GL objects and turns a FramePlan into GL calls. init runs once, meshes are uploaded by
// id, then execute syncs the atlas, uploads the frame's instances and vertices and walks the
// commands in order. Pass sets the camera that later draws use, PostProcess moves output from the
// scene image to the screen, and BeginUi prepares the pixel projection for screen-space draws. A
// current GL context is needed throughout, including destruction.
class GlBackend final : public RenderBackend {
public:
    bool init(std::string& error) {
        // The order is a contract: drawInstanced and bareReplay pick programs by these positions,
        // 0 lit, 1 unlit, 2 sea and 3 fill. One shader source yields all four through the defines.
        static constexpr const char* kModes[] = {"#define MODE_LIT\n", "#define MODE_UNLIT\n",
                                                 "#define MODE_SEA\n", "#define MODE_FILL\n"};
        for (int i = 0; i < 4; ++i)
            if (!mesh_[i].build(kModes[i], shaders::kMeshVertex, shaders::kMeshFragment, error)) return false;
        if (!dynamicProgram_.build("", shaders::kDynamicVertex, shaders::kDynamicFragment, error))
            return false;
        if (!post_.build("", shaders::kPostVertex, shaders::kPostFragment, error)) return false;

        instanceBuffer_ = makeBuffer();
        dynamicBuffer_ = makeBuffer();
        dynamicVao_ = makeVertexArray();
        // glVertexAttribPointer records the buffer bound at that moment into the bound vertex
        // array. The dynamic buffer is still empty here, but its name stays the same when execute
        // fills it, so this setup is done once.
        glBindVertexArray(dynamicVao_.id);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_.id);
        const auto stride = GLsizei(sizeof(DynamicVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
        // Location 1 is the normal in uploadMesh's layout. Dynamic vertices have none, so it is
        // skipped and color and uv keep the same numbers, 2 and 3, in both layouts.
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
        // It has no attributes. The core profile refuses to draw without a bound vertex array,
        // even when the shader reads no vertex buffer.
        postVao_ = makeVertexArray();
        glBindVertexArray(0);
        // Reports any GL error raised up to here. `error` stays empty in that case, and
        // makeGlBackend supplies a general message instead.
        return glGetError() == GL_NO_ERROR;
    }

    void uploadMesh(MeshId id, const MeshData& data) override {
        // Ids index the vector directly. Uploading id 5 when 3 slots exist grows it to 6 and
        // leaves 3 and 4 null, which drawInstanced skips. Uploading an id again replaces its mesh
        // and frees the old buffers.
        if (meshes_.size() <= id) meshes_.resize(id + 1);
        auto gpu = std::make_unique<GpuMesh>();
        gpu->vao = makeVertexArray();
        gpu->vertices = makeBuffer();
        gpu->indices = makeBuffer();
        gpu->indexCount = GLsizei(data.indices.size());
        glBindVertexArray(gpu->vao.id);
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.id);
        bufferFrom(GL_ARRAY_BUFFER, data.vertices, GL_STATIC_DRAW);
        const auto stride = GLsizei(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // Locations 4 to 9 hold one InstanceData as six four-float parts: four matrix columns,
        // tint and params. Divisor 1 advances them once per instance instead of once per vertex.
        // Their pointers are left for draw time because they depend on firstInstance.
        for (GLuint loc = 4; loc <= 9; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
        // The index buffer binding is part of the vertex array's state, so it must be made while
        // the array is bound. Unbinding the array before this point would leave the mesh without
        // indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.id);
        bufferFrom(GL_ELEMENT_ARRAY_BUFFER, data.indices, GL_STATIC_DRAW);
        glBindVertexArray(0);
        meshes_[id] = std::move(gpu);
    }

    void execute(const FramePlan& plan, const TextureAtlas& atlas) override {
        // This comes first because it may add pages and change texture bindings; the draws below
        // then find every page of the atlas in place.
        syncAtlas(atlas);
        screenW_ = std::max(1, int(plan.screenSize.x));
        screenH_ = std::max(1, int(plan.screenSize.y));
        // The scene may be rendered smaller than the screen and stretched by the post-process
        // pass. A 1280 x 720 screen at 0.75 gives a 960 x 540 scene. The lower bound of 0.1 and
        // the minimum of one pixel keep the texture size valid.
        sceneScale_ = std::clamp(plan.sceneScale, 0.1f, 1.0f);
        scene_.ensure(std::max(1, int(std::lround(float(screenW_) * sceneScale_))),
                      std::max(1, int(std::lround(float(screenH_) * sceneScale_))));

        // The whole frame's instances and vertices go up in two uploads. Each command then refers
        // to its own range by firstInstance or firstVertex, so nothing is uploaded between draws.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id);
        bufferFrom(GL_ARRAY_BUFFER, plan.instances, GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_.id);
        bufferFrom(GL_ARRAY_BUFFER, plan.vertices, GL_STREAM_DRAW);

        glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer.id);
        glViewport(0, 0, scene_.width, scene_.height);
        // glClear obeys the scissor box and the depth and color masks, and the previous frame may
        // have left any of them restricted. They are opened first so that the clear reaches every
        // pixel, with alpha 1 meaning fully graded.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Both sides of each triangle are drawn, so the winding of meshes, sprites and ribbons
        // does not matter.
        glDisable(GL_CULL_FACE);

        for (const DrawCommand& cmd : plan.commands) {
            switch (cmd.kind) {
            case DrawCommand::Kind::Pass:
                beginPass(cmd.pass);
                break;
            case DrawCommand::Kind::Instanced:
                drawInstanced(cmd.instanced, plan);
                break;
            case DrawCommand::Kind::Dynamic:
                drawDynamic(cmd.dynamic);
                break;
            case DrawCommand::Kind::PostProcess:
                postProcess(plan.look);
                break;
            case DrawCommand::Kind::BeginUi:
                beginUi();
                break;
            }
        }
        glBindVertexArray(0);
    }

    // Reads the default framebuffer at the size of the last execute. Call it after execute and
    // before the buffers are swapped, since a swap may leave the back buffer undefined.
    ImageData readScreen() override {
        ImageData img;
        img.name = "screen";
        img.width = screenW_;
        img.height = screenH_;
        img.rgba.resize(std::size_t(screenW_) * std::size_t(screenH_) * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, screenW_, screenH_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
        // GL rows run bottom-up; images here run top-down.
        const std::size_t row = std::size_t(screenW_) * 4;
        // Row y trades places with row height - 1 - y, and stopping at half the height keeps rows
        // from being swapped back. With 5 rows, 0 and 4 swap, 1 and 3 swap, and row 2 stays.
        for (int y = 0; y < screenH_ / 2; ++y)
            std::swap_ranges(img.rgba.begin() + std::ptrdiff_t(std::size_t(y) * row),
                             img.rgba.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                             img.rgba.begin() + std::ptrdiff_t(std::size_t(screenH_ - 1 - y) * row));
        return img;
    }

    // Blocks until the GPU has completed everything submitted so far, so that time measured around
    // it includes the GPU's work.
    void finish() override { glFinish(); }

    std::string description() const override {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    }

    // Turns a plan into a closure that issues GL calls with no lookups or per-material setup. Run
    // execute on the plan first: it creates the targets and pages, sets uiProjection_ and gives
    // the uniforms that the replay does not set their values. The closure holds raw GL names, so
    // it is valid only while this backend lives and its targets keep their sizes.
    std::function<void()> bareReplay(const FramePlan& plan) override {
        // Everything resolved up front: programs, uniform locations, VAOs, textures.
        struct Draw {
            DrawCommand::Kind kind;
            GLuint program = 0, vao = 0, texture = 0, framebuffer = 0;
            GLsizei indexCount = 0;
            std::uint32_t first = 0, count = 0;
            GLint viewProjection = -1, color = -1;
            Mat4 matrix;
            Color tint;
            std::array<int, 4> rect{};
            Color clear;
            bool additive = false;
        };
        // std::function copies its captures whenever it is copied. Shared pointers keep that cheap
        // and let the copies use one list.
        auto draws = std::make_shared<std::vector<Draw>>();
        Mat4 viewProjection;
        for (const DrawCommand& cmd : plan.commands) {
            Draw d;
            d.kind = cmd.kind;
            switch (cmd.kind) {
            case DrawCommand::Kind::Pass:
                // Carried forward to the draws that follow, as beginPass does with
                // viewProjection_, so each draw stores the matrix of the latest pass before it.
                viewProjection = cmd.pass.view.viewProjection();
                d.framebuffer = cmd.pass.targetTexture.empty()
                                    ? scene_.framebuffer.id
                                    : renderTextures_[cmd.pass.targetTexture].framebuffer.id;
                d.rect = cmd.pass.targetTexture.empty() ? scenePixels(cmd.pass.view.pixelRect())
                                                        : cmd.pass.view.pixelRect();
                d.clear = cmd.pass.clearColor;
                break;
            case DrawCommand::Kind::Instanced: {
                // These numbers index mesh_ in the order of the mode defines in init. The material
                // must not be null and the mesh must be uploaded, because both are used here
                // directly.
                Program& p = mesh_[cmd.instanced.material->shader == ShaderKind::Sea    ? 2
                                   : cmd.instanced.material->shader == ShaderKind::Fill ? 3
                                                                                        : 0];
                d.program = p.program.id;
                d.viewProjection = p.at("uViewProjection");
                d.color = p.at("uColor");
                d.matrix = viewProjection;
                d.tint = cmd.instanced.material->color;
                d.vao = meshes_[cmd.instanced.mesh]->vao.id;
                d.indexCount = meshes_[cmd.instanced.mesh]->indexCount;
                d.first = cmd.instanced.firstInstance;
                d.count = cmd.instanced.instanceCount;
                break;
            }
            case DrawCommand::Kind::Dynamic:
                d.program = dynamicProgram_.program.id;
                d.viewProjection = dynamicProgram_.at("uViewProjection");
                d.matrix = cmd.dynamic.screenSpace ? uiProjection_ : viewProjection;
                d.texture = cmd.dynamic.texture == DynamicTexture::Atlas &&
                                    std::size_t(cmd.dynamic.atlasPage) < pages_.size()
                                ? pages_[std::size_t(cmd.dynamic.atlasPage)].texture.id
                                : 0;
                d.first = cmd.dynamic.firstVertex;
                d.count = cmd.dynamic.vertexCount;
                d.additive = cmd.dynamic.blend == BlendMode::Additive;
                break;
            case DrawCommand::Kind::PostProcess:
                d.program = post_.program.id;
                d.vao = postVao_.id;
                d.texture = scene_.color.id;
                break;
            case DrawCommand::Kind::BeginUi:
                break;
            }
            draws->push_back(d);
        }
        // Copied so that the plan can be cleared or refilled for another frame while the closure
        // is still in use.
        auto instances = std::make_shared<std::vector<InstanceData>>(plan.instances);
        auto vertices = std::make_shared<std::vector<DynamicVertex>>(plan.vertices);
        const GLuint instanceBuffer = instanceBuffer_.id, dynamicBuffer = dynamicBuffer_.id,
                     dynamicVao = dynamicVao_.id;
        const int w = screenW_, h = screenH_;
        // Captures by value and uses no members, so the recorded screen size and GL names are the
        // ones from the time of the call.
        return [=] {
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            bufferFrom(GL_ARRAY_BUFFER, *instances, GL_STREAM_DRAW);
            glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer);
            bufferFrom(GL_ARRAY_BUFFER, *vertices, GL_STREAM_DRAW);
            for (const Draw& d : *draws) {
                switch (d.kind) {
                case DrawCommand::Kind::Pass:
                    glBindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
                    glViewport(d.rect[0], d.rect[1], d.rect[2], d.rect[3]);
                    glDepthMask(GL_TRUE);
                    glClearColor(d.clear.r, d.clear.g, d.clear.b, 1);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                    glEnable(GL_DEPTH_TEST);
                    break;
                case DrawCommand::Kind::Instanced: {
                    glUseProgram(d.program);
                    glUniformMatrix4fv(d.viewProjection, 1, GL_FALSE, d.matrix.data());
                    glUniform4f(d.color, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                    glBindVertexArray(d.vao);
                    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
                    const std::size_t base = std::size_t(d.first) * sizeof(InstanceData);
                    const auto stride = GLsizei(sizeof(InstanceData));
                    // Treats the six 16-byte parts of InstanceData as lying back to back. With a
                    // 96-byte struct and first = 2, base is 192 and the tint, c = 4, is read from
                    // byte 256.
                    for (GLuint c = 0; c < 6; ++c)
                        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                              reinterpret_cast<void*>(base + c * 16));
                    glDrawElementsInstanced(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr,
                                            GLsizei(d.count));
                    break;
                }
                case DrawCommand::Kind::Dynamic:
                    glUseProgram(d.program);
                    glUniformMatrix4fv(d.viewProjection, 1, GL_FALSE, d.matrix.data());
                    glBindTexture(GL_TEXTURE_2D, d.texture);
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, d.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                    glBindVertexArray(dynamicVao);
                    glDrawArrays(GL_TRIANGLES, GLint(d.first), GLsizei(d.count));
                    break;
                case DrawCommand::Kind::PostProcess:
                    glBindFramebuffer(GL_FRAMEBUFFER, 0);
                    glViewport(0, 0, w, h);
                    glDisable(GL_DEPTH_TEST);
                    glDisable(GL_BLEND);
                    glUseProgram(d.program);
                    glBindTexture(GL_TEXTURE_2D, d.texture);
                    glBindVertexArray(d.vao);
                    glDrawArrays(GL_TRIANGLES, 0, 3);
                    break;
                case DrawCommand::Kind::BeginUi:
                    break;
                }
            }
            glBindVertexArray(0);
        };
    }

private:
    // Sends each page's changes since its last upload: only the part that changed, so a new
    // sprite does not resend the whole page (megabytes that stall the frame on a slow phone).
    void syncAtlas(const TextureAtlas& atlas) {
        // Pages are added but not removed, so a page index keeps its texture for the life of the
        // backend.
        if (int(pages_.size()) < atlas.pageCount()) pages_.resize(std::size_t(atlas.pageCount()));
        const int size = atlas.pageSize();
        for (int p = 0; p < atlas.pageCount(); ++p) {
            AtlasPage& page = pages_[std::size_t(p)];
            if (!page.texture.id) {
                page.texture = makeTexture();
                glBindTexture(GL_TEXTURE_2D, page.texture.id);
                // Allocates the page without pixels; they arrive through the partial upload below,
                // as the recorded version starts at 0.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                // Two mipmap levels keep shrunken sprites and small text smooth; deeper ones would
                // mix neighbouring atlas entries.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                page.version = 0;
            }
            if (page.version == atlas.pageVersion(p)) continue;
            // Whole blocks of 4 x 4 pixels: every texel the two mipmap levels make from a sent
            // region comes from sent pixels (a new texture's other pixels are undefined on some
            // drivers).
            TextureAtlas::Region r = atlas.changedSince(p, page.version);
            // Clearing the low two bits rounds the start down, and adding 3 first rounds the end
            // up. A change from x 5 to 10 becomes 4 to 12. Blocks of 4 match two halvings, and min
            // keeps the rounded end inside the page.
            r = {r.x0 & ~3, r.y0 & ~3, std::min(size, (r.x1 + 3) & ~3), std::min(size, (r.y1 + 3) & ~3)};
            glBindTexture(GL_TEXTURE_2D, page.texture.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // The region is a window into a wider image. This tells GL to step a full page width
            // between rows, and the pointer below starts at the window's first pixel. Without it,
            // rows would be read as if packed together and the patch would come out sheared.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, size);
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, GL_RGBA, GL_UNSIGNED_BYTE,
                            atlas.pagePixels(p).data() +
                                (std::size_t(r.y0) * std::size_t(size) + std::size_t(r.x0)) * 4);
            // Row length is context state, not part of the texture, so it goes back to 0 for any
            // later upload with tightly packed rows.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glGenerateMipmap(GL_TEXTURE_2D);
            // Recorded after the upload, so the next frame asks the atlas for just the changes
            // made since this one.
            page.version = atlas.pageVersion(p);
        }
    }

    // Starts a camera: binds its target, clears its rectangle and stores the view for the draws up
    // to the next pass. Screen cameras share the scene image; others get a target of their own by
    // name.
    void beginPass(const PassCommand& pass) {
        std::array<int, 4> r = pass.view.pixelRect();
        if (pass.targetTexture.empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer.id);
            r = scenePixels(r);
        } else {
            // The first use of a name creates an empty Target, and ensure then allocates it or
            // resizes it. drawDynamic later finds its color texture under the same name, so the
            // pass that fills it must come earlier in the plan.
            Target& t = renderTextures_[pass.targetTexture];
            t.ensure(std::max(1, int(pass.targetSize.x)), std::max(1, int(pass.targetSize.y)));
            glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer.id);
        }
        glViewport(r[0], r[1], r[2], r[3]);
        // glClear ignores the viewport, so the scissor box confines it to this camera's rectangle.
        // Without it, a second camera on the same target would wipe the first one's picture.
        glEnable(GL_SCISSOR_TEST);
        glScissor(r[0], r[1], r[2], r[3]);
        glDepthMask(GL_TRUE);
        // An earlier pass leaves alpha writes off. They must be on here for the clear to put alpha
        // back to 1.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1);
        // With clearColorBuffer off, the camera draws over the picture already there, but depth is
        // still cleared so that earlier cameras' geometry does not hide its own.
        glClear(pass.clearColorBuffer ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        // The scene's alpha stays 1 (graded) except where a glow lowers it.
        sceneAlpha_ = GL_FALSE;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, sceneAlpha_);
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a later draw at exactly the same depth covers the earlier one.
        glDepthFunc(GL_LEQUAL);
        viewProjection_ = pass.view.viewProjection();
        cameraPosition_ = pass.view.position;
        currentProgram_ = nullptr;
    }

    // A screen camera's pixel rectangle in the scene target, which may be smaller than the screen.
    std::array<int, 4> scenePixels(std::array<int, 4> r) const {
        if (sceneScale_ >= 1) return r;
        const auto scaled = [&](int v) { return int(std::lround(float(v) * sceneScale_)); };
        // For example, {640, 0, 640, 720} at 0.75 becomes {480, 0, 480, 540}. Width and height
        // stay at least 1, so a tiny camera does not round away to an empty viewport.
        return {scaled(r[0]), scaled(r[1]), std::max(1, scaled(r[2])), std::max(1, scaled(r[3]))};
    }

    // Makes the program current, then sets camera, light, fog and material values. Each draw
    // repeats all of them, so no draw depends on what an earlier one left behind.
    void useMeshProgram(Program& p, const Material& m, const FramePlan& plan) {
        glUseProgram(p.program.id);
        p.set("uViewProjection", viewProjection_);
        p.set("uCameraPosition", cameraPosition_);
        p.set("uLightDirection", plan.sun.direction);
        const Color lc = plan.sun.color * plan.sun.intensity;
        p.set("uLightColor", Vec3{lc.r, lc.g, lc.b});
        p.set("uAmbient", Vec3{plan.sun.ambient.r, plan.sun.ambient.g, plan.sun.ambient.b});
        p.set("uFogColor", plan.fog.color);
        // The third component is an on/off switch: fog applies if both the frame and the material
        // allow it.
        p.set("uFog", Vec3{plan.fog.start, plan.fog.end, plan.fog.enabled && m.fog ? 1.0f : 0.0f});
        p.set("uTime", plan.time);
        p.set("uColor", m.color);
        // Optional material values with fallbacks, sent to all four variants; those that do not
        // use a name ignore it through location -1. Without its own deep color, a material uses
        // its main color.
        p.set("uWave", Vec3{m.getFloat("_WaveHeight", 0.3f), m.getFloat("_WaveLength", 8),
                            m.getFloat("_WaveSpeed", 1)});
        p.set("uEmptyColor", m.getColor("_EmptyColor", Color(0.1f, 0.1f, 0.1f, 0.8f)));
        p.set("uDeepColor", m.getColor("_DeepColor", m.color));
        if (m.shader == ShaderKind::Sea) {
            p.set("uWaterLook", m.getFloat("_WaterLook", 1));
            p.set("uSkyColor", plan.fog.color);
        }
    }

    void drawInstanced(const InstancedCommand& cmd, const FramePlan& plan) {
        // A mesh id beyond the table, an empty slot or a missing material skips this draw and
        // leaves the rest of the frame intact.
        if (cmd.mesh >= meshes_.size() || !meshes_[cmd.mesh] || !cmd.material) return;
        const Material& m = *cmd.material;
        int mode = 0;
        switch (m.shader) {
        case ShaderKind::Lit:
            mode = 0;
            break;
        case ShaderKind::Unlit:
        case ShaderKind::Sprite:
            mode = 1;
            break;
        case ShaderKind::Sea:
            mode = 2;
            break;
        case ShaderKind::Fill:
            mode = 3;
            break;
        }
        // Material uniforms change per draw; the program's pass uniforms are cheap to repeat.
        useMeshProgram(mesh_[mode], m, plan);
        if (m.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        // Transparent meshes leave depth alone even if the material asks for depth writes.
        // Otherwise a see-through surface would hide things drawn after it that lie behind it.
        glDepthMask(m.depthWrite && !m.transparent ? GL_TRUE : GL_FALSE);
        GpuMesh& gpu = *meshes_[cmd.mesh];
        glBindVertexArray(gpu.vao.id);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id);
        const auto stride = GLsizei(sizeof(InstanceData));
        // OpenGL 3.3 and WebGL2 have no base-instance draw, so the first instance is chosen by
        // shifting the attribute pointers. The pointers stay in the mesh's vertex array, and one
        // mesh can appear in several commands, so they are set again for each draw.
        const std::size_t base = std::size_t(cmd.firstInstance) * sizeof(InstanceData);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(InstanceData, model) + c * 16));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, params)));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(cmd.instanceCount));
    }

    // Draws a range of the shared vertex buffer with one texture and blend mode. Depth is tested
    // in the scene but not written, so solid geometry hides these triangles while they do not
    // block one another.
    void drawDynamic(const DynamicCommand& cmd) {
        glUseProgram(dynamicProgram_.program.id);
        dynamicProgram_.set("uViewProjection", cmd.screenSpace ? uiProjection_ : viewProjection_);
        dynamicProgram_.set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        // An unknown render texture or page leaves this at 0, and the draw still runs with no
        // texture bound.
        GLuint texture = 0;
        if (cmd.texture == DynamicTexture::RenderTexture) {
            auto it = renderTextures_.find(cmd.textureName);
            if (it != renderTextures_.end()) texture = it->second.color.id;
        } else if (cmd.atlasPage >= 0 && std::size_t(cmd.atlasPage) < pages_.size()) {
            texture = pages_[std::size_t(cmd.atlasPage)].texture.id;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        if (cmd.blend == BlendMode::Glow) {
            // The scene image's alpha says how much of the grade a pixel gets: a glow lowers it.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // Color is added while alpha is multiplied by one minus the glow's alpha. Over a pixel
            // with alpha 1, a glow of 0.25 leaves 0.75, and a second one leaves 0.5625, so
            // overlapping glows lower the grade step by step without going below zero.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        } else if (cmd.blend == BlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDepthMask(GL_FALSE);
        if (cmd.scissor) {
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor pixels from the bottom left and rejects negative sizes with an
            // error, which would leave the previous box in force. Clamped to zero, an empty clip
            // area draws nothing.
            glScissor(cmd.scissor->x, cmd.scissor->y, std::max(0, cmd.scissor->width),
                      std::max(0, cmd.scissor->height));
        }
        glBindVertexArray(dynamicVao_.id);
        glDrawArrays(GL_TRIANGLES, GLint(cmd.firstVertex), GLsizei(cmd.vertexCount));
        if (cmd.scissor) glDisable(GL_SCISSOR_TEST);
        // Puts the mask back for the next ordinary draw, so that its alpha does not change how
        // much of the grade the scene gets.
        if (cmd.blend == BlendMode::Glow) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, sceneAlpha_);
    }

    // Draws the scene image to the default framebuffer with the grade, stretching it if the scene
    // is smaller. It must follow the scene's draws and precede the UI, which is then drawn
    // ungraded at full screen resolution.
    void postProcess(const Look& look) {
        // From here on draws go to the screen, so a glow drawn after this point restores the mask
        // with alpha writes on.
        sceneAlpha_ = GL_TRUE;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenW_, screenH_);
        glDisable(GL_DEPTH_TEST);
        // The scene's alpha is a grade amount, not opacity, so blending must be off or it would
        // mix with the old screen contents.
        glDisable(GL_BLEND);
        glUseProgram(post_.program.id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene_.color.id);
        post_.set("uScene", 0);
        post_.set("uTint", look.tint);
        post_.set("uGrade", Vec4{look.exposure, look.saturation, look.contrast, look.vignette});
        post_.set("uVignetteColor", look.vignetteColor);
        glBindVertexArray(postVao_.id);
        // Three vertices with no attribute data; the vertex shader has just the vertex number to
        // place them by.
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    void beginUi() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenW_, screenH_);
        glDisable(GL_DEPTH_TEST);
        // Screen pixels from the bottom-left to clip space.
        Mat4 m;
        // Scales by 2 / size and then shifts by -1. On a 1280-pixel-wide screen, x = 0 maps to -1,
        // 640 to 0 and 1280 to 1. The shift sits in m[3] because the first index is the column.
        m.m[0][0] = 2.0f / float(screenW_);
        m.m[1][1] = 2.0f / float(screenH_);
        m.m[3][0] = -1;
        m.m[3][1] = -1;
        uiProjection_ = m;
    }

    Program mesh_[4];
    Program dynamicProgram_, post_;
    GlName instanceBuffer_, dynamicBuffer_, dynamicVao_, postVao_;
    // Indexed by MeshId, with null for ids that have not been uploaded.
    std::vector<std::unique_ptr<GpuMesh>> meshes_;
    std::vector<AtlasPage> pages_;
    // Targets stay here between frames, so a camera that keeps its size reuses its texture.
    std::map<std::string, Target, std::less<>> renderTextures_;
    Target scene_;
    int screenW_ = 1, screenH_ = 1;
    float sceneScale_ = 1;
    Mat4 viewProjection_, uiProjection_;
    Vec3 cameraPosition_;
    const Program* currentProgram_ = nullptr;
    GLboolean sceneAlpha_ = GL_TRUE; // whether ordinary draws write alpha (not in the scene image)
};

} // namespace

// Needs a current GL context. On failure it returns null, destroying whatever init had created,
// and writes the reason if `error` is not null.
std::unique_ptr<RenderBackend> makeGlBackend(std::string* error) {
    auto backend = std::make_unique<GlBackend>();
    std::string reason;
    if (!backend->init(reason)) {
        if (error) *error = reason.empty() ? "OpenGL setup failed" : reason;
        return nullptr;
    }
    return backend;
}

} // namespace sw
