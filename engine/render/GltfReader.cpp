/*
 * Turns one scene of a glTF model into a single flat list of vertices and triangle indices, with
 * the node transforms already applied. Read checks the path, file size and JSON depth before
 * tinygltf parses the bytes, and the parser fetches external buffers through callbacks tied to the
 * content folder. Collector then walks the node tree and pulls its data through Accessors, which
 * checks a range before reading it. A failure returns false with the reason in `why`, and the
 * caller's vectors are replaced only when everything has succeeded.
 */
#include "engine/render/GltfReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/AssetDatabase.h"
#include "engine/core/JsonFile.h"

// The glTF library is compiled here and nowhere else, without its image and file code: the reader
// hands it the bytes and reads external buffers itself, inside the content folder. Its header is
// a system include (see engine/CMakeLists.txt), so its own warnings stay quiet.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Models and their buffers are read only as regular files of bounded size.
constexpr std::uintmax_t kMaxModelBytes = 32u * 1024u * 1024u;

// The size is checked before any byte is read, so an oversized file is never loaded. A file of
// exactly 32 MiB still passes.
bool ReadBytes(const fs::path& path, std::vector<unsigned char>& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxModelBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad, so only a real read error fails here.
    return !in.bad();
}

// External buffers: every name tinygltf asks for is a path inside the content folder.
struct Files {
    // Borrowed; it must stay alive while the loader runs.
    const AssetDatabase* assets;
    // The result is relative to the content root. The reason from NormalizeFile is dropped,
    // because the callbacks word their own error.
    std::optional<std::string> Resolve(const std::string& path) const {
        std::string why;
        auto rel = assets->NormalizeFile(path, why);
        if (!rel) return std::nullopt;
        std::error_code ec;
        if (!fs::is_regular_file(assets->Root() / *rel, ec)) return std::nullopt;
        return rel;
    }
};

// `user` is the Files object registered in Read; the cast relies on that.
bool FileExists(const std::string& path, void* user) {
    return static_cast<Files*>(user)->Resolve(path).has_value();
}
// Names pass through unexpanded, so Resolve judges them just as the loader built them.
std::string ExpandFilePath(const std::string& path, void*) {
    return path;
}
// Resolves the name again and reads through ReadBytes, so an external buffer obeys the same size
// limit as the model, each file on its own.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    auto* files = static_cast<Files*>(user);
    auto rel = files->Resolve(path);
    if (!rel || !ReadBytes(files->assets->Root() / *rel, *out)) {
        if (err) *err = fmt::format("'{}' is not a file inside content/", path);
        return false;
    }
    return true;
}
// Fills the write slot of the callback set; reading a model needs no output.
bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "writing is not supported";
    return false;
}
// Textures are not drawn; accept and drop them.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                 void*) {
    // False would make tinygltf fail the whole model over a picture that is not used.
    return true;
}

// Keeps an error to one line: "bad\r\nmore" becomes "bad". Text whose first line is blank gives
// the general message instead.
std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line.empty() ? std::string("not a readable glTF file") : line;
}

// Reads accessor data as floats (or integers for indices), checking every range it touches.
class Accessors {
public:
    // Keeps a reference, so the model must outlive this object.
    explicit Accessors(const tinygltf::Model& model) : model_(model) {}

    // `components` per element; the accepted kinds are named in `what` for the error.
    bool Floats(int index, int type, bool allowNormalized, std::vector<float>& out, std::string& why) const {
        // Writes count times n floats, tightly packed whatever the stride in the file. The element
        // type must match exactly; a VEC4 is not cut down to a VEC3.
        const tinygltf::Accessor* a = Find(index, why);
        if (!a) return false;
        if (a->type != type) {
            why = fmt::format("accessor {} has the wrong element type", index);
            return false;
        }
        const int ct = a->componentType;
        // Integers count only when flagged as normalised, since only then do they stand for
        // fractions from 0 to 1.
        const bool normalized =
            allowNormalized && a->normalized &&
            (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        if (ct != TINYGLTF_COMPONENT_TYPE_FLOAT && !normalized) {
            why = fmt::format("accessor {}: expected float components{}", index,
                              allowNormalized ? " or normalised unsigned bytes or shorts" : "");
            return false;
        }
        const unsigned char* data = nullptr;
        std::size_t stride = 0;
        // Once Range succeeds, every element lies inside the buffer, so the loop below needs no
        // bounds checks.
        if (!Range(*a, index, data, stride, why)) return false;
        const int n = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(ct));
        // Sized only after the range check: a huge count in a small file is refused before it can
        // cause a huge allocation.
        out.resize(a->count * static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < a->count; ++i)
            for (int c = 0; c < n; ++c) {
                // With three floats per element and a stride of 24, component 1 of element 2
                // starts at byte 2 * 24 + 1 * 4 = 52.
                const unsigned char* p = data + i * stride + static_cast<std::size_t>(c * size);
                float v = 0.f;
                if (ct == TINYGLTF_COMPONENT_TYPE_FLOAT) {
                    // Copied by bytes, because the address need not be aligned for a float.
                    std::memcpy(&v, p, sizeof v);
                } else if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                    // The full range maps to 0..1: 255 gives 1 and 51 gives 0.2.
                    v = static_cast<float>(*p) / 255.f;
                } else {
                    std::uint16_t s = 0;
                    std::memcpy(&s, p, sizeof s);
                    v = static_cast<float>(s) / 65535.f;
                }
                // Infinity is refused along with NaN; either would spread through the transforms
                // into positions and normals.
                if (!std::isfinite(v)) {
                    why = fmt::format("accessor {} holds a value that is not a number", index);
                    return false;
                }
                out[i * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)] = v;
            }
        return true;
    }

    // Widens the three index sizes to 32 bits. Whether an index names an existing vertex is not
    // known here; Primitive checks that.
    bool Indices(int index, std::vector<std::uint32_t>& out, std::string& why) const {
        const tinygltf::Accessor* a = Find(index, why);
        if (!a) return false;
        const int ct = a->componentType;
        if (a->type != TINYGLTF_TYPE_SCALAR ||
            (ct != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && ct != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
             ct != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
            why = fmt::format("accessor {}: indices are unsigned scalar bytes, shorts or ints", index);
            return false;
        }
        const unsigned char* data = nullptr;
        std::size_t stride = 0;
        if (!Range(*a, index, data, stride, why)) return false;
        out.resize(a->count);
        for (std::size_t i = 0; i < a->count; ++i) {
            const unsigned char* p = data + i * stride;
            if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                out[i] = *p;
            } else if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                std::uint16_t s = 0;
                std::memcpy(&s, p, sizeof s);
                out[i] = s;
            } else {
                std::memcpy(&out[i], p, sizeof(std::uint32_t));
            }
        }
        return true;
    }

private:
    // Returns a pointer into the model, or null with `why` set.
    const tinygltf::Accessor* Find(int index, std::string& why) const {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) {
            why = fmt::format("accessor {} does not exist", index);
            return nullptr;
        }
        const auto& a = model_.accessors[static_cast<std::size_t>(index)];
        // A sparse accessor keeps some of its values outside the buffer view, so reading the view
        // alone would give wrong data.
        if (a.sparse.isSparse) {
            why = fmt::format("accessor {}: sparse accessors are not supported", index);
            return nullptr;
        }
        return &a;
    }

    // Follows accessor to view to buffer and checks each link. On success `data` points at the
    // first element and `stride` is the distance between elements.
    bool Range(const tinygltf::Accessor& a, int index, const unsigned char*& data, std::size_t& stride,
               std::string& why) const {
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model_.bufferViews.size()) {
            why = fmt::format("accessor {} has no buffer view", index);
            return false;
        }
        const auto& view = model_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size()) {
            why = fmt::format("buffer view {} names no buffer", a.bufferView);
            return false;
        }
        const auto& buffer = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
        // Written as a subtraction because offset plus length could wrap round. The offset is
        // tested first, so the subtraction cannot go below zero: in a buffer of 100, offset 90
        // with length 20 fails as 20 > 10.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
            why = fmt::format("buffer view {} runs past its buffer", a.bufferView);
            return false;
        }
        const int n = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        // tinygltf answers an unknown type with a negative number, which must not reach the
        // unsigned product below.
        if (n <= 0 || size <= 0) {
            why = fmt::format("accessor {} has an unknown element type", index);
            return false;
        }
        const std::size_t element = static_cast<std::size_t>(n * size);
        // A stride of 0 in the file means the elements are tightly packed.
        stride = view.byteStride != 0 ? view.byteStride : element;
        if (stride < element) {
            why = fmt::format("buffer view {}: stride smaller than an element", a.bufferView);
            return false;
        }
        // Must come before the range test, where count - 1 would wrap round for 0.
        if (a.count == 0) {
            data = buffer.data();
            return true;
        }
        const std::size_t room = view.byteLength;
        // The division comes first so that the product after it cannot overflow. The last element
        // needs only its own size, not a full stride: with room 100, offset 4, stride 24 and
        // element 12, four elements need 84 of 96 bytes and pass, while five need 108 and fail.
        if (a.byteOffset > room || (a.count - 1) > (room - a.byteOffset) / stride ||
            (a.count - 1) * stride + element > room - a.byteOffset) {
            why = fmt::format("accessor {} runs past its buffer view", index);
            return false;
        }
        data = buffer.data() + view.byteOffset + a.byteOffset;
        return true;
    }

    const tinygltf::Model& model_;
};

// A full matrix wins over separate translation, rotation and scale; a node with none of them gets
// the identity.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        // glTF and glm both store matrices by column, so the 16 numbers are copied in order.
        glm::mat4 m(1.f);
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    // Each part multiplies on the right, so a point is scaled first, then rotated, then moved:
    // with scale 2 and a shift of 5 along x, x = 1 becomes 7.
    glm::mat4 m(1.f);
    if (node.translation.size() == 3)
        m = glm::translate(
            m, glm::vec3(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                         static_cast<float>(node.translation[2])));
    // The file stores x, y, z, w while the constructor takes w first. Normalising keeps a rotation
    // of uneven length from scaling the mesh.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::normalize(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
    if (node.scale.size() == 3)
        m = glm::scale(m, glm::vec3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                                    static_cast<float>(node.scale[2])));
    return m;
}

// Appends every mesh it meets to the two vectors it was given. After a failure they may hold part
// of the model, so the caller must drop them.
class Collector {
public:
    Collector(const tinygltf::Model& model, std::vector<MeshVertex>& vertices,
              std::vector<std::uint32_t>& indices)
        : model_(model), accessors_(model), vertices_(vertices), indices_(indices) {}

    // Goes depth first, handing each child the product of all transforms above it.
    bool Node(int index, const glm::mat4& parent, std::string& why) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size()) {
            why = fmt::format("node {} does not exist", index);
            return false;
        }
        // The insert fails when the node is already on the path from the root, a loop that would
        // otherwise recurse without end.
        if (!visiting_.insert(index).second) {
            why = fmt::format("node {} is its own ancestor", index);
            return false;
        }
        const auto& node = model_.nodes[static_cast<std::size_t>(index)];
        const glm::mat4 world = parent * NodeMatrix(node);
        if (node.mesh >= 0) {
            if (static_cast<std::size_t>(node.mesh) >= model_.meshes.size()) {
                why = fmt::format("node {} names mesh {}, which does not exist", index, node.mesh);
                return false;
            }
            std::size_t p = 0;
            for (const auto& primitive : model_.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
                if (!Primitive(primitive, world, why)) {
                    // Builds the message from the inside out, such as "mesh 0 primitive 1: no
                    // POSITION attribute"; Read then puts the model's name in front.
                    why = fmt::format("mesh {} primitive {}: {}", node.mesh, p, why);
                    return false;
                }
                ++p;
            }
        }
        for (int child : node.children)
            if (!Node(child, world, why)) return false;
        // Taken off on the way out, so a node reached again by another branch is collected again
        // and not mistaken for a loop.
        visiting_.erase(index);
        return true;
    }

private:
    bool Primitive(const tinygltf::Primitive& primitive, const glm::mat4& world, std::string& why) {
        // An unset mode (-1) counts as triangles, the glTF default.
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            why = "only triangle lists are supported";
            return false;
        }
        // Gives -1 for a missing attribute, which is an error for POSITION and means "skip" for
        // the others.
        auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        const int pos = attribute("POSITION");
        if (pos < 0) {
            why = "no POSITION attribute";
            return false;
        }
        std::vector<float> positions, normals, colors;
        if (!accessors_.Floats(pos, TINYGLTF_TYPE_VEC3, false, positions, why)) return false;
        // Normals and colours must match this count, since one index reads all the arrays.
        const std::size_t count = positions.size() / 3;
        if (const int nrm = attribute("NORMAL"); nrm >= 0) {
            if (!accessors_.Floats(nrm, TINYGLTF_TYPE_VEC3, false, normals, why)) return false;
            if (normals.size() != positions.size()) {
                why = "NORMAL and POSITION differ in count";
                return false;
            }
        }
        int colorComponents = 0;
        if (const int col = attribute("COLOR_0"); col >= 0) {
            // The type is needed before Floats has checked the index. A bad index gets a blank
            // accessor here, and Floats then reports that it does not exist.
            const auto& a = model_.accessors.size() > static_cast<std::size_t>(col)
                                ? model_.accessors[static_cast<std::size_t>(col)]
                                : tinygltf::Accessor{};
            // Anything but VEC3 is requested as VEC4, so Floats refuses the remaining types.
            colorComponents = a.type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
            if (!accessors_.Floats(col, colorComponents == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4, true,
                                   colors, why))
                return false;
            if (colors.size() / static_cast<std::size_t>(colorComponents) != count) {
                why = "COLOR_0 and POSITION differ in count";
                return false;
            }
        }
        std::vector<std::uint32_t> triangles;
        if (primitive.indices >= 0) {
            if (!accessors_.Indices(primitive.indices, triangles, why)) return false;
            // Must run before any vertex is built, because the lambda below reads the arrays by
            // index unchecked.
            for (std::uint32_t i : triangles)
                if (i >= count) {
                    why = fmt::format("index {} past the {} vertices", i, count);
                    return false;
                }
        } else {
            // Without indices the vertices are taken in order: six of them make the triangles
            // 0-1-2 and 3-4-5.
            triangles.resize(count);
            for (std::size_t i = 0; i < count; ++i) triangles[i] = static_cast<std::uint32_t>(i);
        }
        // The loops below step by three and read t + 2, so a leftover index would take them past
        // the end.
        if (triangles.size() % 3 != 0) {
            why = "the index count is not a multiple of 3";
            return false;
        }

        // Stays white, which changes nothing, when there is no material or its factor does not
        // have four parts.
        Color factor = Color::White();
        if (primitive.material >= 0) {
            if (static_cast<std::size_t>(primitive.material) >= model_.materials.size()) {
                why = fmt::format("material {} does not exist", primitive.material);
                return false;
            }
            const auto& f = model_.materials[static_cast<std::size_t>(primitive.material)]
                                .pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4)
                factor = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                          static_cast<float>(f[3])};
        }
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // with scale (2, 1, 1), a normal along (1, 1, 0) turns to (0.5, 1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        // A mirroring transform, such as scale (-1, 1, 1) with determinant -1, reverses the
        // winding, so two corners are swapped below to restore it.
        const bool mirrored = glm::determinant(glm::mat3(world)) < 0.f;
        auto vertex = [&](std::size_t i) {
            MeshVertex v;
            v.position = glm::vec3(
                world * glm::vec4(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2], 1.f));
            if (!normals.empty()) {
                const glm::vec3 n =
                    normalMatrix * glm::vec3(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
                const float len = glm::length(n);
                // A zero normal has no direction to normalise, so it points up.
                v.normal = len > 0.f ? n / len : glm::vec3(0.f, 1.f, 0.f);
            }
            Color c = Color::White();
            if (colorComponents > 0) {
                const std::size_t k = i * static_cast<std::size_t>(colorComponents);
                c = {colors[k], colors[k + 1], colors[k + 2], colorComponents == 4 ? colors[k + 3] : 1.f};
            }
            // Vertex colour and material factor multiply, alpha included; a three-part colour
            // counts as opaque.
            v.color = {c.r * factor.r, c.g * factor.g, c.b * factor.b, c.a * factor.a};
            return v;
        };

        if (!normals.empty()) {
            // Taken before the vertices are added, since the file's indices start at 0 for each
            // primitive: with 100 vertices already there, index 2 becomes 102.
            const auto base = static_cast<std::uint32_t>(vertices_.size());
            for (std::size_t i = 0; i < count; ++i) vertices_.push_back(vertex(i));
            for (std::size_t t = 0; t < triangles.size(); t += 3) {
                const std::uint32_t a = base + triangles[t], b = base + triangles[t + 1],
                                    c = base + triangles[t + 2];
                indices_.insert(indices_.end(), {a, mirrored ? c : b, mirrored ? b : c});
            }
            return true;
        }
        // No normals: every triangle gets its own corners and its face's normal.
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            // Corners cannot be shared here, because neighbouring faces need different normals: a
            // square of 4 vertices and 2 triangles becomes 6 vertices.
            MeshVertex corner[3] = {vertex(triangles[t]), vertex(triangles[t + 1]), vertex(triangles[t + 2])};
            // Swapped before the cross product, so that the normal follows the final winding.
            if (mirrored) std::swap(corner[1], corner[2]);
            glm::vec3 n =
                glm::cross(corner[1].position - corner[0].position, corner[2].position - corner[0].position);
            const float len = glm::length(n);
            // A triangle without area has no face normal; it is kept and points up.
            n = len > 0.f ? n / len : glm::vec3(0.f, 1.f, 0.f);
            const auto base = static_cast<std::uint32_t>(vertices_.size());
            for (auto& v : corner) {
                v.normal = n;
                vertices_.push_back(v);
            }
            indices_.insert(indices_.end(), {base, base + 1, base + 2});
        }
        return true;
    }

    const tinygltf::Model& model_;
    Accessors accessors_;
    std::vector<MeshVertex>& vertices_;
    std::vector<std::uint32_t>& indices_;
    // Holds only the nodes on the current path, not every node seen.
    std::set<int> visiting_;
};

}  // namespace

bool GltfReader::Read(const std::string& file, std::vector<MeshVertex>& vertices,
                      std::vector<std::uint32_t>& indices, std::string& why) const {
    auto rel = assets_.NormalizeFile(file, why);
    if (!rel) return false;
    // Compared exactly, so a normalised path ending in ".GLB" is refused.
    const std::string ext = fs::path(*rel).extension().string();
    if (ext != ".glb" && ext != ".gltf") {
        why = fmt::format("'{}' is not a .glb or .gltf file", file);
        return false;
    }
    std::vector<unsigned char> bytes;
    std::error_code ec;
    // Tested apart from the read so that a missing file gets a message of its own.
    if (!fs::exists(assets_.Root() / *rel, ec)) {
        why = fmt::format("model '{}' not found", *rel);
        return false;
    }
    if (!ReadBytes(assets_.Root() / *rel, bytes)) {
        why = fmt::format("model '{}' is not a regular file of at most {} MiB", *rel, kMaxModelBytes >> 20);
        return false;
    }
    // The glTF library parses its JSON recursively: refuse nesting that could exhaust the stack.
    std::string text;
    if (ext == ".gltf") {
        text.assign(bytes.begin(), bytes.end());
    } else if (bytes.size() >= 20) {
        // In a .glb the JSON chunk's length is at byte 12 and its text starts at byte 20. The
        // stated length is cut to what the file holds: 500 in a file of 120 bytes takes 100. A
        // file under 20 bytes leaves the text empty and goes on to the loader.
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.data() + 12, sizeof length);
        text.assign(reinterpret_cast<const char*>(bytes.data()) + 20,
                    std::min<std::size_t>(length, bytes.size() - 20));
    }
    if (JsonFile::Depth(text, JsonFile::kMaxDepth) > JsonFile::kMaxDepth) {
        why = fmt::format("model '{}': JSON nested more than {} deep", *rel, JsonFile::kMaxDepth);
        return false;
    }

    // The loader keeps this object's address, so it has to live until loading is done.
    Files files{&assets_};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &files});
    loader.SetImageLoader(&IgnoreImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    // Relative to the content root, as Resolve expects: "models/a.gltf" naming "a.bin" leads to a
    // request for "models/a.bin".
    const std::string baseDir = fs::path(*rel).parent_path().generic_string();
    const bool ok =
        ext == ".glb"
            ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                          static_cast<unsigned int>(bytes.size()), baseDir)
            : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<unsigned int>(bytes.size()), baseDir);
    if (!ok) {
        why = fmt::format("model '{}': {}", *rel, FirstLine(err));
        return false;
    }

    std::vector<int> roots;
    if (!model.scenes.empty()) {
        // Without a default scene the first one is used. Nodes outside the chosen scene are not
        // collected.
        const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
        if (static_cast<std::size_t>(scene) >= model.scenes.size()) {
            why = fmt::format("model '{}': scene {} does not exist", *rel, scene);
            return false;
        }
        roots = model.scenes[static_cast<std::size_t>(scene)].nodes;
    }
    // Collected into locals, so a failure halfway leaves the caller's mesh as it was.
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> i;
    Collector collect(model, v, i);
    for (int node : roots)
        if (!collect.Node(node, glm::mat4(1.f), why)) {
            why = fmt::format("model '{}': {}", *rel, why);
            return false;
        }
    // Also catches a file without scenes, whose root list stayed empty, so success means at least
    // one triangle.
    if (i.empty()) {
        why = fmt::format("model '{}' has no triangles in its scene", *rel);
        return false;
    }
    vertices = std::move(v);
    indices = std::move(i);
    return true;
}

}  // namespace engine
